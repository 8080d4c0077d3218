#include "app/run.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>

#include "app/app_windows.h"
#include "app/arguments.h"
#include "app/backup.h"
#include "app/error_kind.h"
#include "app/options.h"
#include "app/picture_commands.h"
#include "app/run_notes.h"
#include "app/splice.h"
#include "app/usage.h"
#include "windows/console/failure.h"
#include "windows/console/platform.h"
#include "windows/console/text_screen.h"
#include "windows/windows.h"

namespace app {
namespace {

constexpr double pauseBeforeCredits = 2;

[[noreturn]] void reportErrorKind(ErrorKind kind, int number) { reportError(errorMessage(kind, number)); }

// From here on every failure ends in the error report.
void filePhase(const ArgList& arguments, Joining joining, std::optional<BackupMethod> backup) {
    const std::string& inputName = arguments.entries[0];
    const std::string& outputName = arguments.entries[1];
    const bool clearFirst = isClearSwitch(arguments.entries[2]);
    try {
        spliceFile(inputName, outputName, clearFirst, joining, backup);
        console::pause(pauseBeforeCredits);
        showCredits();
    } catch (const FileFailure& failure) {
        noteAfterRun(failureLine(failure));
        reportErrorKind(failure.kind, failure.number);
    } catch (const console::Failure& failure) {
        reportErrorKind(ErrorKind::unexpected, failure.number);
    } catch (const std::bad_alloc&) {
        reportErrorKind(ErrorKind::outOfMemory, console::errorNumber::outOfMemory);
    }
}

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
    if (arguments.argCount == 1) reportErrorKind(ErrorKind::outputNameRequired, 0);
    if (arguments.argCount > 3) reportErrorKind(ErrorKind::tooManyArguments, 0);
    if (isClearSwitch(arguments.entries[1])) reportErrorKind(ErrorKind::outputNameRequired, 0);
    filePhase(arguments, options.fit ? Joining::fitted : Joining::plain, backup);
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
        std::fflush(stdout);
        return 0;
    }
    return std::nullopt;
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
    std::string backupError;
    const std::optional<BackupMethod> backup =
        options.backup ? chooseBackup(*options.backup, std::getenv("VERSION_CONTROL"), backupError) : std::nullopt;
    if (const std::optional<int> answered = answerBeforeTheScreen(options, backupError)) return *answered;
    if (!options.help && options.view) return viewPicture(*options.view, options.color, options.files);
    if (!options.help && options.png) return renderPicture(*options.png, options.files);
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
    writeNotesAfterRun();
    return status;
}

}  // namespace app
