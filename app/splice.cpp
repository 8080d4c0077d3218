#include "app/splice.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "app/byte_source.h"
#include "app/error_kind.h"
#include "app/line_reader.h"
#include "app/output_file.h"
#include "windows/console/platform.h"
#include "windows/console/text_screen.h"

namespace app {
namespace {

constexpr int yellow = 14;
constexpr double pauseAfterLine = 0.25;
constexpr std::string_view clearSequence = "\x1b[2J";
constexpr std::string_view lineEnd = "\r\n";

LineTable table;

struct InputFile {
    int fd = -1;
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

[[noreturn]] void inputNotFound(const std::string& name, int error) {
    const int number = error == ENOENT || error == EISDIR ? console::errorNumber::fileNotFound
                                                          : console::errorNumber::pathFileAccessError;
    throw FileFailure{{number}, ErrorKind::inputNotFound, name, error};
}

// A FIFO without a writer keeps the open waiting; a termination signal or
// Ctrl+C interrupts it and ends the run.
void openInput(InputFile& input, const std::string& name) {
    while ((input.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) < 0) {
        if (errno != EINTR) inputNotFound(name, errno);
        platform::endRunIfInterrupted();
    }
    // A directory opens on this system, but it is no input file.
    struct stat st;
    if (::fstat(input.fd, &st) != 0) inputNotFound(name, errno);
    if (S_ISDIR(st.st_mode)) inputNotFound(name, EISDIR);
}

void storeLine(ByteSource& source, std::string& scratch) {
    try {
        // Stored at its own length, not at the capacity the reading grew to.
        readLine(source, scratch);
        table.lines.emplace_back(scratch);
    } catch (const std::bad_alloc&) {
        // The lines will never be written now; their memory is better spent
        // on the error report.
        std::vector<std::string>().swap(table.lines);
        throw FileFailure{{console::errorNumber::outOfMemory}, ErrorKind::outOfMemory};
    }
}

void readPhase(const std::string& inputName) {
    InputFile input;
    openInput(input, inputName);
    ByteSource source = fileSource(input.fd, inputName);
    table.lineNumber = 1;
    table.lines.reserve(lineTableSize);
    std::string scratch;
    for (;;) {
        console::setColour(yellow);
        if (atEndOfInput(source)) break;
        if (table.lineNumber > lineTableSize)
            throw FileFailure{{console::errorNumber::subscriptOutOfRange}, ErrorKind::lineTableFull};
        storeLine(source, scratch);
        console::pause(pauseAfterLine);
        console::locate(7, 20);
        console::printText("LINES INPUT: " + countField(table.lineNumber));
        ++table.lineNumber;
    }
}

void writePhase(const std::string& outputName, bool clearFirst) {
    // The clear-screen sequence travels joined to line 1, in the same write.
    const std::string_view prefix = clearFirst ? clearSequence : std::string_view{};
    std::uint64_t size = prefix.size() + lineEnd.size();
    for (const std::string& line : table.lines) size += line.size();
    OutputFile output;
    createOutput(output, outputName, size);
    writeOutput(output, std::string(prefix) + (table.lines.empty() ? std::string{} : table.lines[0]));
    for (std::size_t k = 1; k < table.lines.size(); ++k) writeOutput(output, table.lines[k]);
    writeOutput(output, lineEnd);
    commitOutput(output);
}

}  // namespace

const LineTable& lineTable() { return table; }

void resetSplice() { table = LineTable{}; }

std::string countField(int count) {
    std::string digits = std::to_string(count);
    if (digits.size() > 3) digits.insert(digits.end() - 3, ',');
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
}

void spliceFile(const std::string& inputName, const std::string& outputName, bool clearFirst) {
    readPhase(inputName);
    writePhase(outputName, clearFirst);
    console::locate(8, 20);
    console::printText("LINES OUTPUT:    1");
    console::newLine();
}

}  // namespace app
