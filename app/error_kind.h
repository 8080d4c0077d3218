#pragma once
// What went wrong, as the error report tells the user.
#include <string>

#include "windows/console/failure.h"

namespace app {

// The exit status of any run that fails: one that ends in the error report,
// a wrong command line, a picture that cannot be shown.
inline constexpr int failureStatus = 1;

enum class ErrorKind {
    none = 0,
    outputNameRequired = 1,
    tooManyArguments = 2,
    inputNotFound = 3,
    lineTableFull = 4,
    readError = 5,
    outputNotCreated = 6,
    outputNotWritten = 7,
    outOfMemory = 8,
    unexpected = 9,  // any other failure of the file work; the message gives its number
};

// A failure of the file work that knows which message it deserves, and,
// when the system refused something, which file and why.
struct FileFailure : console::Failure {
    ErrorKind kind;
    std::string name{};  // the file's name as the user gave it
    int error = 0;       // the system's errno; 0 when it is no system failure
};

// The error report's line for the user's standard error, which a script
// reads whatever standard output is: "korvanti: NAME: reason" when the
// system refused something about a named file, else what went wrong.
std::string reportLine(ErrorKind kind, int number, const std::string& name = {}, int error = 0);
inline std::string reportLine(const FileFailure& failure) {
    return reportLine(failure.kind, failure.number, failure.name, failure.error);
}

// A name the user or a file chose, as a message shows it: the one place
// such names enter the application's messages.
std::string shownName(const std::string& name);
// The same in quote marks, for a message that sets a name apart from its own
// words: 'art.ans', or the shell's quoting, which brings its own.
std::string markedName(const std::string& name);

// At most 24 characters, so that it fits the report's window.
std::string errorMessage(ErrorKind kind, int number);

}  // namespace app
