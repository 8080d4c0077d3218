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

// "korvanti: NAME: reason" for the user's standard error; empty when the
// failure names no file or no cause.
std::string failureLine(const FileFailure& failure);

// At most 24 characters, so that it fits the report's window.
std::string errorMessage(ErrorKind kind, int number);

}  // namespace app
