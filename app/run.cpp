#include "app/run.h"

#include <cstdio>
#include <exception>
#include <new>

#include "app/app_windows.h"
#include "app/arguments.h"
#include "app/error_kind.h"
#include "app/splice.h"
#include "app/usage.h"
#include "windows/console/failure.h"
#include "windows/console/screen_memory.h"
#include "windows/console/text_screen.h"
#include "windows/windows.h"

namespace app {
namespace {

constexpr double pauseBeforeCredits = 2;
constexpr int failureStatus = 1;

struct RunState {
    ArgList arguments;
    std::string fileFailureLine;  // for standard error once the terminal is back
};

RunState state;

[[noreturn]] void reportErrorKind(ErrorKind kind, int number) { reportError(errorMessage(kind, number)); }

// From here on every failure ends in the error report.
void filePhase() {
    const std::string& inputName = state.arguments.entries[0];
    const std::string& outputName = state.arguments.entries[1];
    const bool clearFirst = isClearSwitch(state.arguments.entries[2]);
    try {
        spliceFile(inputName, outputName, clearFirst);
        console::pause(pauseBeforeCredits);
        showCredits();
    } catch (const FileFailure& failure) {
        state.fileFailureLine = failureLine(failure);
        reportErrorKind(failure.kind, failure.number);
    } catch (const console::Failure& failure) {
        reportErrorKind(ErrorKind::unexpected, failure.number);
    } catch (const std::bad_alloc&) {
        reportErrorKind(ErrorKind::outOfMemory, console::errorNumber::outOfMemory);
    }
}

void mainFlow(const std::vector<std::string>& commandLine) {
    console::startConsole();
    windows::setErrorChecks(0);
    windows::initWindows();
    if (noArguments(commandLine)) {
        showUsage();
        return;
    }
    console::clearScreen();
    state.arguments = parseCommandLine(commandLine);
    if (state.arguments.argCount == 1) reportErrorKind(ErrorKind::outputNameRequired, 0);
    if (state.arguments.argCount > 3) reportErrorKind(ErrorKind::tooManyArguments, 0);
    if (isClearSwitch(state.arguments.entries[1])) reportErrorKind(ErrorKind::outputNameRequired, 0);
    filePhase();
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

void resetAll() {
    state = RunState{};
    resetSplice();
    windows::resetWindows();
    console::resetScreenMemory();
    console::resetConsole();
}

// The end of every run; an interruption while the tones play out still
// restores the terminal, and its status wins.
int endRun(int status) {
    try {
        console::endRun();
    } catch (const console::RunEnd& end) {
        return end.status;
    }
    return status;
}

}  // namespace

int run(const std::vector<std::string>& arguments) {
    resetAll();
    int status = 0;
    std::string lateFailure;
    try {
        mainFlow(arguments);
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
    if (!state.fileFailureLine.empty()) std::fprintf(stderr, "%s\n", state.fileFailureLine.c_str());
    return status;
}

}  // namespace app
