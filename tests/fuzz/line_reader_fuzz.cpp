// Fuzzes the line reader, then the splice engine on the same bytes in a file.
// The first byte holds the switches (bit 0: /C); the rest is the input.
//
// The lines must account for every byte before the first Ctrl-Z: walked
// along the input, each line stands there as it is, followed by nothing (a
// cut after 255 bytes, or the end) or by the CR that ended it and every LF
// right after that CR. The engine must store the same lines, count them, stop
// at the line limit with no file written, and write the lines as one. Each
// line with the end the reader recorded for it gives the input back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/error_kind.h"
#include "app/line_reader.h"
#include "app/run.h"
#include "app/splice.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/fuzz/require.h"
#include "tests/support/read_lines.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"
#include "windows/console/text_screen.h"

namespace {

using fuzzing::require;

constexpr char cr = '\r';
constexpr char lf = '\n';
constexpr char ctrlZ = '\x1a';
constexpr std::size_t longestLine = 255;
constexpr std::size_t lineLimit = 5000;

using Read = testing_support::ReadLines;

// Cut as the splice cuts it; a line that took no byte would loop for ever.
Read readLines(std::string_view input) {
    Read read = testing_support::readLines(input);
    require(read.lines.size() <= input.size(), "a line that took no byte");
    return read;
}

// Each line followed by the end it recorded is the input again.
void checkEnds(std::string_view input, const Read& read) {
    require(art::joinWithEnds(read.lines, read.ends) == input.substr(0, input.find(ctrlZ)),
            "lines and their ends that are not the input");
}

void checkLines(std::string_view input, const std::vector<std::string>& lines) {
    const std::string_view read = input.substr(0, input.find(ctrlZ));
    std::size_t at = 0;
    for (const std::string& line : lines) {
        require(at < read.size(), "a line after the end of the input");
        require(line.size() <= longestLine, "a line longer than 255 bytes");
        require(read.substr(at, line.size()) == line, "a line that is not the input's next bytes");
        for (std::size_t i = 0; i < line.size(); ++i)
            require(line[i] != cr || (i > 0 && line[i - 1] == lf), "a stored CR that should have ended the line");
        at += line.size();
        if (line.size() == longestLine || at == read.size()) continue;
        require(read[at] == cr && (line.empty() || line.back() != lf), "a line that ended before its CR");
        ++at;
        while (at < read.size() && read[at] == lf) ++at;
    }
    require(at == read.size(), "input bytes that no line holds");
}

// The engine's own file path, on the fake console: the run's windows around
// it are not what is fuzzed here.
void checkSplice(std::string_view input, bool clearFirst, const Read& read) {
    const std::vector<std::string>& lines = read.lines;
    static const testing_support::TempDir dir;
    const std::string in = dir.write("in", std::string(input));
    const std::string out = dir.file("out");
    ::unlink(out.c_str());
    fake::reset();
    app::resetRun();
    console::startConsole();
    console::clearScreen();
    app::ErrorKind failure = app::ErrorKind::none;
    try {
        app::spliceFile(in, out, clearFirst);
    } catch (const app::FileFailure& raised) {
        failure = raised.kind;
    }

    const auto stored = std::min<std::size_t>(lines.size(), lineLimit);
    const app::LineTable& table = app::lineTable();
    require(table.lines.size() == stored && std::equal(table.lines.begin(), table.lines.end(), lines.begin()),
            "the file's lines differ from the reader's");
    require(table.ends.size() == stored && std::equal(table.ends.begin(), table.ends.end(), read.ends.begin()),
            "the file's line ends differ from the reader's");
    require(table.lineNumber == static_cast<int>(stored) + 1, "lineNumber is not the next entry");
    const std::string count =
        stored == 0 ? std::string(18, ' ') : "LINES INPUT: " + app::countField(static_cast<int>(stored));
    require(testing_support::textAt(7, 20, 37) == count, "the count on row 7");

    if (lines.size() > stored) {
        require(failure == app::ErrorKind::lineTableFull, "the line limit not raised");
        require(!testing_support::fileExists(out) && dir.entryCount() == 1, "a file written past the line limit");
        return;
    }
    require(failure == app::ErrorKind::none, "a splice that failed");
    std::string expected = clearFirst ? "\x1b[2J" : "";
    std::size_t lengths = 0;
    for (const std::string& line : lines) {
        expected += line;
        lengths += line.size();
    }
    expected += "\r\n";
    const std::string written = testing_support::readFile(out);
    require(written.size() == lengths + 2 + (clearFirst ? 4 : 0), "the output's length");
    require(written == expected, "the output's bytes");
    require(dir.entryCount() == 2, "a file left beside the output");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool clearFirst = (data[0] & 1) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const Read read = readLines(input);
    checkLines(input, read.lines);
    checkEnds(input, read);
    checkSplice(input, clearFirst, read);
    return 0;
}
