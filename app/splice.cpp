#include "app/splice.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <functional>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "app/byte_source.h"
#include "app/error_kind.h"
#include "app/file_names.h"
#include "app/interrupted.h"
#include "app/line_reader.h"
#include "app/output_file.h"
#include "app/run_notes.h"
#include "art/fit.h"
#include "art/splice_check.h"
#include "windows/console/platform.h"
#include "windows/console/text_screen.h"
#include "windows/console/tick.h"
#include "windows/console/unique_fd.h"

namespace app {
namespace {

constexpr int yellow = 14;
// The progress lines stand one under the other from column 20, the total's
// "1" under the count's last digit.
constexpr int countRow = 7;
constexpr int totalRow = 8;
constexpr int progressColumn = 20;
// The count's field: right-aligned in 5 characters, a comma before the last
// 3 digits.
constexpr std::size_t countWidth = 5;
constexpr std::size_t digitsPerGroup = 3;
constexpr double pauseAfterLine = 0.25;
constexpr std::string_view clearSequence = "\x1b[2J";
constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view programPrefix = "korvanti: ";

// Never destroyed: the lines go with the process, and freeing 5,000 of them
// one by one after the last wait would only hold up the end of the run.
LineTable& table = *new LineTable;

[[noreturn]] void inputNotFound(const std::string& name, int error) {
    const int number = error == ENOENT || error == EISDIR ? console::errorNumber::fileNotFound
                                                          : console::errorNumber::pathFileAccessError;
    throw FileFailure{{number}, ErrorKind::inputNotFound, name, error};
}

// A FIFO without a writer keeps the open waiting; a termination signal or
// Ctrl+C interrupts it and ends the run. The file's identity goes to st.
console::UniqueFd openInput(const std::string& name, struct stat& st) {
    console::UniqueFd input(retryInterrupted([&] { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY); }));
    if (!input.valid()) inputNotFound(name, errno);
    // A directory opens on this system, but it is no input file.
    if (::fstat(input.get(), &st) != 0) inputNotFound(name, errno);
    if (S_ISDIR(st.st_mode)) inputNotFound(name, EISDIR);
    return input;
}

void storeLine(ByteSource& source, std::string& scratch) {
    try {
        // Stored at its own length, not at the capacity the reading grew to.
        const art::LineEnd end = readLine(source, scratch);
        table.lines.emplace_back(scratch);
        table.ends.push_back(end);
    } catch (const std::bad_alloc&) {
        // The lines will never be written now; their memory is better spent
        // on the error report.
        std::vector<std::string>().swap(table.lines);
        std::vector<art::LineEnd>().swap(table.ends);
        throw FileFailure{{console::errorNumber::outOfMemory}, ErrorKind::outOfMemory};
    }
}

// The lines a regular input holds, counted ahead by the same rules (one more
// than the table takes at most), so that a long count can tell its total; 0
// for an input that cannot be read twice, or fails the first time.
int linesAhead(const std::string& inputName, int inputFd) {
    struct stat st;
    if (::fstat(inputFd, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const console::UniqueFd again{::open(inputName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
    if (!again.valid()) return 0;
    try {
        ByteSource source = fileSource(again.get(), inputName);
        std::string scratch;
        int lines = 0;
        while (lines <= lineTableSize && !atEndOfInput(source)) {
            readLine(source, scratch);
            ++lines;
        }
        return lines;
    } catch (const FileFailure&) {
        return 0;
    }
}

// The count so far, its total and the time the rest will take at the pace
// the program's clock has measured, for the terminal to show beside the screen.
void reportProgress(int done, int total, std::int64_t startTick) {
    const std::int64_t ticks = platform::tickCount() - startTick;
    const std::int64_t ticksLeft = total > done ? ticks * (total - done) / done : 0;
    platform::showProgress(done, total, static_cast<std::int64_t>(static_cast<double>(ticksLeft) / console::tick::perSecond));
}

// The input's identity goes to inputFile, to tell whether the output is it.
void readPhase(const std::string& inputName, struct stat& inputFile) {
    // Closed when the lines are read, before the output is made: the output
    // may be the input itself.
    const console::UniqueFd input = openInput(inputName, inputFile);
    ByteSource source = fileSource(input.get(), inputName);
    const int total = platform::showsProgress() ? linesAhead(inputName, input.get()) : 0;
    const std::int64_t startTick = platform::tickCount();
    table.lineNumber = 1;
    table.lines.reserve(lineTableSize);
    table.ends.reserve(lineTableSize);
    std::string scratch;
    // The count's text, made again in the same room for every line. Its
    // label stays where the first count put it: then only the number is
    // printed again.
    constexpr std::string_view countLabel = "LINES INPUT: ";
    constexpr int numberColumn = progressColumn + static_cast<int>(countLabel.size());
    std::string countText;
    for (;;) {
        console::setColour(yellow);
        if (atEndOfInput(source)) break;
        if (table.lineNumber > lineTableSize)
            throw FileFailure{{console::errorNumber::subscriptOutOfRange}, ErrorKind::lineTableFull};
        storeLine(source, scratch);
        console::pause(pauseAfterLine);
        const bool first = table.lineNumber == 1;
        console::locate(countRow, first ? progressColumn : numberColumn);
        countText.assign(first ? countLabel : "").append(countField(table.lineNumber));
        console::printText(countText);
        reportProgress(table.lineNumber, total, startTick);
        ++table.lineNumber;
    }
}

// The spliced bytes, in order, to out: the lines as one, the prefix before
// them; fitted, each line followed by what keeps the picture as it was drawn.
void spliceBytes(bool clearFirst, Joining joining, const std::function<void(std::string_view)>& out) {
    const std::string_view prefix = clearFirst ? clearSequence : std::string_view{};
    if (joining == Joining::fitted) {
        art::fitSplice(table.lines, table.ends, prefix, out);
    } else {
        out(prefix);
        for (const std::string& line : table.lines) out(line);
    }
    out(lineEnd);
}

// Returns where the old file was kept; empty when it was not. Only an output
// overwritten in place needs the size first: the splice is then made once to
// count it, and once more to write it, so that no more of it than a block is
// ever held.
std::string writePhase(const std::string& outputName, bool clearFirst, Joining joining, BackupMethod backup) {
    const auto size = [&] {
        std::uint64_t bytes = 0;
        spliceBytes(clearFirst, joining, [&](std::string_view piece) { bytes += piece.size(); });
        return bytes;
    };
    OutputFile output;
    createOutput(output, outputName, size, backup);
    OutputBlocks blocks{output, {}};
    spliceBytes(clearFirst, joining, [&](std::string_view bytes) { addOutput(blocks, bytes); });
    flushOutput(blocks);
    commitOutput(output);
    return output.backupPath;
}

// How the spliced picture will look. The check runs before the output is
// written, so that a picture spliced over itself can still be kept; one that
// finds no memory costs only its own answer, and the picture then counts as
// one that may not look as drawn.
art::SpliceReport howItLooks(Joining joining) {
    try {
        return art::joinWarnings(table.lines, table.ends, joining == Joining::fitted);
    } catch (const std::bad_alloc&) {
        return {{"warning: not enough memory to check how the spliced picture looks"}, {}};
    }
}

// For standard error once the terminal is back: why the picture will not
// look as the input was drawn and how to mend that from drawnName, the file
// that still holds the drawing (none when the splice replaced it and nothing
// was kept), then what else the user should know of it.
void noteHowItLooks(const art::SpliceReport& report, const std::string& drawnName, const std::string& outputName,
                    bool clearFirst) {
    for (const std::string& line : report.warning) noteAfterRun(std::string(programPrefix) + line);
    if (!report.warning.empty() && !drawnName.empty())
        noteAfterRun(std::string(programPrefix) + "  to keep it as drawn: korvanti --fit " + shownName(drawnName) + " " +
                     shownName(outputName) + (clearFirst ? " /C" : ""));
    for (const std::string& line : report.notes) noteAfterRun(std::string(programPrefix) + line);
}

// The output names the input, as far as the name leads now.
bool outputIsInput(const std::string& outputName, const struct stat& inputFile) {
    struct stat output;
    return ::stat(outputName.c_str(), &output) == 0 && sameFile(output, inputFile);
}

// The method asked for; without one, the method VERSION_CONTROL names when
// the splice would lose the drawing it replaces.
BackupMethod backupFor(std::optional<BackupMethod> asked, bool losesDrawing) {
    if (asked || !losesDrawing) return asked.value_or(BackupMethod::none);
    std::string invalid;
    return chooseBackup("", std::getenv("VERSION_CONTROL"), invalid).value_or(BackupMethod::existing);
}

}  // namespace

const LineTable& lineTable() { return table; }

void resetSplice() { table = LineTable{}; }

std::string countField(int count) {
    std::string digits = std::to_string(count);
    if (digits.size() > digitsPerGroup) digits.insert(digits.size() - digitsPerGroup, 1, ',');
    if (digits.size() < countWidth) digits.insert(0, countWidth - digits.size(), ' ');
    return digits;
}

void spliceFile(const std::string& inputName, const std::string& outputName, bool clearFirst, Joining joining,
                std::optional<BackupMethod> backup) {
    struct stat inputFile;
    readPhase(inputName, inputFile);
    const art::SpliceReport report = howItLooks(joining);
    const bool losesDrawing = !report.warning.empty() && outputIsInput(outputName, inputFile);
    const std::string keptAs = writePhase(outputName, clearFirst, joining, backupFor(backup, losesDrawing));
    // What the check and the write took goes back to the system, so that the
    // sound library the credits' tone loads does not come on top of it.
    ::malloc_trim(0);
    // Replaced by its splice, the input holds the drawing no more.
    noteHowItLooks(report, losesDrawing ? keptAs : inputName, outputName, clearFirst);
    if (losesDrawing && !keptAs.empty())
        noteAfterRun(std::string(programPrefix) + "the picture as drawn is kept in " + shownName(keptAs));
    console::locate(totalRow, progressColumn);
    console::printText("LINES OUTPUT:    1");
    console::newLine();
}

int checkSplice(const std::string& inputName, const std::string& outputName, bool clearFirst, Joining joining) {
    struct stat inputFile;
    const console::UniqueFd input = openInput(inputName, inputFile);
    ByteSource source = fileSource(input.get(), inputName);
    std::string scratch;
    for (table.lineNumber = 1; !atEndOfInput(source); ++table.lineNumber) {
        if (table.lineNumber > lineTableSize)
            throw FileFailure{{console::errorNumber::subscriptOutOfRange}, ErrorKind::lineTableFull};
        storeLine(source, scratch);
    }
    noteHowItLooks(howItLooks(joining), inputName, outputName, clearFirst);
    return static_cast<int>(table.lines.size());
}

}  // namespace app
