#include "app/run.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>

#include "app/app_windows.h"
#include "app/arguments.h"
#include "app/backup.h"
#include "app/error_kind.h"
#include "app/options.h"
#include "app/output_check.h"
#include "app/picture_commands.h"
#include "app/run_notes.h"
#include "app/splice.h"
#include "app/usage.h"
#include "windows/console/failure.h"
#include "windows/console/platform.h"
#include "windows/console/text_screen.h"
#include "windows/console/tick.h"
#include "windows/windows.h"

namespace app {
namespace {

constexpr double pauseBeforeCredits = 2;
constexpr double longRunSeconds = 60;
// A count longer than this is worth a hint of the dry run when the output
// then fails.
constexpr double longCountSeconds = 60;

// The report on the screen, and its line on standard error once the
// terminal is back.
[[noreturn]] void reportErrorKind(ErrorKind kind, int number, const std::string& line) {
    noteAfterRun(line);
    reportError(errorMessage(kind, number));
}
[[noreturn]] void reportErrorKind(ErrorKind kind, int number) { reportErrorKind(kind, number, reportLine(kind, number)); }

// A failed output costs the whole count; a dry run finds it at once.
void hintTheDryRun(const FileFailure& failure, std::int64_t countStart) {
    const double counted = static_cast<double>(platform::tickCount() - countStart) / console::tick::perSecond;
    if (failure.kind == ErrorKind::outputNotCreated && counted > longCountSeconds)
        noteAfterRun("korvanti: 'korvanti -n INPUT OUTPUT' finds this at once, without the count");
}

// From here on every failure ends in the error report.
void filePhase(const ArgList& arguments, Joining joining, std::optional<BackupMethod> backup) {
    const std::string& inputName = arguments.entries[0];
    const std::string& outputName = arguments.entries[1];
    const bool clearFirst = isClearSwitch(arguments.entries[2]);
    const std::int64_t countStart = platform::tickCount();
    try {
        spliceFile(inputName, outputName, clearFirst, joining, backup);
        console::pause(pauseBeforeCredits);
        showCredits();
    } catch (const FileFailure& failure) {
        hintTheDryRun(failure, countStart);
        reportErrorKind(failure.kind, failure.number, reportLine(failure));
    } catch (const console::Failure& failure) {
        reportErrorKind(ErrorKind::unexpected, failure.number);
    } catch (const std::bad_alloc&) {
        reportErrorKind(ErrorKind::outOfMemory, console::errorNumber::outOfMemory);
    }
}

// What is wrong with the file-name arguments before any file is touched.
std::optional<ErrorKind> argumentError(const ArgList& arguments) {
    if (arguments.argCount == 1) return ErrorKind::outputNameRequired;
    if (arguments.argCount > 3) return ErrorKind::tooManyArguments;
    if (isClearSwitch(arguments.entries[1])) return ErrorKind::outputNameRequired;
    return std::nullopt;
}

// Only /C means something in third place; an option typed there would
// otherwise go unnoticed.
void noteAnIgnoredThirdArgument(const ArgList& arguments) {
    const std::string& third = arguments.entries[2];
    if (third.size() > 1 && third.front() == '-' && !isClearSwitch(third))
        noteAfterRun("korvanti: warning: the third argument " + markedName(third) +
                     " is ignored: only /C has a meaning there");
}

Joining joiningOf(const Options& options) { return options.fit ? Joining::fitted : Joining::plain; }

void mainFlow(const std::vector<std::string>& commandLine, const Options& options,
              std::optional<BackupMethod> backup) {
    // Only the usage screen streams at the cursor; a splice clears first.
    const bool usage = noArguments(commandLine);
    console::startConsole(usage ? platform::CursorNeed::wanted : platform::CursorNeed::none);
    console::setFast(options.fast);
    windows::setErrorChecks(0);
    windows::initWindows();
    if (usage) {
        showUsage();
        return;
    }
    console::clearScreen();
    const ArgList arguments = parseCommandLine(commandLine);
    if (const std::optional<ErrorKind> kind = argumentError(arguments)) reportErrorKind(*kind, 0);
    noteAnIgnoredThirdArgument(arguments);
    filePhase(arguments, joiningOf(options), backup);
}

// What was printed on standard output (the version, the help list, the dry
// run's line) counts only once it is out: a write that failed fails the run.
int finishStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "korvanti: standard output: %s\n", std::strerror(error));
    return failureStatus;
}

// --dry-run: the file phase without the screen, the pacing or the write.
// Each problem found is one line on standard error; the input's line count
// goes to standard output.
int dryRun(const std::vector<std::string>& commandLine, Joining joining) {
    const ArgList arguments = parseCommandLine(commandLine);
    if (const std::optional<ErrorKind> kind = argumentError(arguments)) {
        noteAfterRun(reportLine(*kind, 0));
        return failureStatus;
    }
    noteAnIgnoredThirdArgument(arguments);
    const std::string& inputName = arguments.entries[0];
    const std::string& outputName = arguments.entries[1];
    std::optional<int> lines;
    try {
        lines = checkSplice(inputName, outputName, isClearSwitch(arguments.entries[2]), joining);
    } catch (const FileFailure& failure) {
        noteAfterRun(reportLine(failure));
    } catch (const std::bad_alloc&) {
        noteAfterRun(reportLine(ErrorKind::outOfMemory, console::errorNumber::outOfMemory));
    }
    const int outputError = outputProblem(outputName);
    if (outputError != 0)
        noteAfterRun(reportLine(ErrorKind::outputNotCreated, console::errorNumber::pathFileAccessError, outputName,
                                outputError));
    if (!lines || outputError != 0) return failureStatus;
    std::printf("%d line%s from %s would go to %s as one line\n", *lines, *lines == 1 ? "" : "s",
                shownName(inputName).c_str(), shownName(outputName).c_str());
    return finishStandardOutput();
}

// What an error number raised before the file work means, for its one line.
std::string failureCause(int number) {
    switch (number) {
        case console::errorNumber::illegalFunctionCall: return "an argument out of range";
        case console::errorNumber::outOfMemory: return "out of memory";
        case console::errorNumber::subscriptOutOfRange: return "the window module used before it was started";
        case console::errorNumber::duplicateDefinition: return "the window module started twice";
        default: return "unexpected failure";
    }
}

// The end of every run; an interruption while the tones play out still
// restores the terminal, and its status wins.
int endRun(int status) {
    try {
        console::endRun(status);
    } catch (const console::RunEnd& end) {
        return end.status;
    }
    return status;
}

// A malformed option and --version are answered before the terminal is
// touched; the exit status, or nothing for a run that goes on.
std::optional<int> answerBeforeTheScreen(const Options& options, const std::string& backupError) {
    for (const std::string* error : {&options.error, &backupError}) {
        if (error->empty()) continue;
        std::fprintf(stderr, "%s\n", error->c_str());
        return failureStatus;
    }
    if (options.version && !options.help) {
        std::fputs(versionText(), stdout);
        return finishStandardOutput();
    }
    return std::nullopt;
}

// A run of more than a minute ends with a hint of the option that keeps its
// screens and leaves out its pauses, timed by the program's own clock (on
// which a run with it takes no time).
void hintAtFastAfterLongRun(std::int64_t startTick) {
    const double seconds = static_cast<double>(platform::tickCount() - startTick) / console::tick::perSecond;
    if (seconds <= longRunSeconds) return;
    const auto whole = static_cast<long long>(seconds);
    noteAfterRun("korvanti: that took " + std::to_string(whole / 60) + " min " + std::to_string(whole % 60) +
                 " s; --fast does the same without the pauses");
}

// The run with the 80 x 25 screen: the usage screen, or the splice.
int screenRun(const Options& options, std::optional<BackupMethod> backup = std::nullopt) {
    const std::int64_t startTick = platform::tickCount();
    int status = 0;
    std::string lateFailure;
    try {
        // --help asks for the screen that no argument gives.
        mainFlow(options.help ? std::vector<std::string>{} : options.files, options, backup);
    } catch (const console::RunEnd& end) {
        status = end.status;
    } catch (const console::Failure& failure) {
        status = failureStatus;
        lateFailure = "korvanti: error " + std::to_string(failure.number) + " (" + failureCause(failure.number) +
                      ") before the file work began";
    } catch (const std::bad_alloc&) {
        status = failureStatus;
        lateFailure = "korvanti: out of memory before the file work began";
    } catch (const std::exception& error) {
        status = failureStatus;
        lateFailure = std::string("korvanti: internal error: ") + error.what();
    }
    status = endRun(status);
    if (!lateFailure.empty()) std::fprintf(stderr, "%s\n", lateFailure.c_str());
    hintAtFastAfterLongRun(startTick);
    return status;
}

// --help prints its list once the usage screen is out and the terminal back.
int helpRun(const Options& options) {
    const int status = screenRun(options);
    if (status != 0) return status;
    std::fputs(helpText().c_str(), stdout);
    return finishStandardOutput();
}

int runAsAsked(const Options& options) {
    std::string backupError;
    const std::optional<BackupMethod> backup =
        options.backup ? chooseBackup(*options.backup, std::getenv("VERSION_CONTROL"), backupError) : std::nullopt;
    if (const std::optional<int> answered = answerBeforeTheScreen(options, backupError)) return *answered;
    if (options.help) return helpRun(options);
    if (options.view) return viewPicture(*options.view, options.color, options.files);
    if (options.png) return renderPicture(*options.png, options.files);
    if (options.dryRun) return dryRun(options.files, joiningOf(options));
    return screenRun(options, backup);
}

}  // namespace

void resetRun() {
    resetSplice();
    resetNotesAfterRun();
    windows::resetAll();
}

int run(const std::vector<std::string>& arguments) {
    resetRun();
    const Options options = parseOptions(arguments, std::getenv("KORVANTI_FAST"));
    for (const std::string& hint : options.hints) noteAfterRun(hint);
    const int status = runAsAsked(options);
    writeNotesAfterRun();
    platform::dieOfEndingSignal();
    return status;
}

}  // namespace app
