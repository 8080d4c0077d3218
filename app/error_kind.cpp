#include "app/error_kind.h"

#include <cstring>

#include "windows/console/platform.h"

namespace app {

std::string errorMessage(ErrorKind kind, int number) {
    switch (kind) {
        case ErrorKind::outputNameRequired: return "OUTPUT Filename Required";
        case ErrorKind::tooManyArguments: return "Too Many Arguments";
        case ErrorKind::inputNotFound: return "INPUT File Not Found!";
        case ErrorKind::lineTableFull: return "Over 5,000 Lines!";
        case ErrorKind::readError: return "INPUT File Read Error";
        case ErrorKind::outputNotCreated: return "OUTPUT File Not Created";
        case ErrorKind::outputNotWritten: return "OUTPUT File Write Error";
        case ErrorKind::outOfMemory: return "Out of Memory!";
        case ErrorKind::none:
        case ErrorKind::unexpected: break;
    }
    return "Program Error " + std::to_string(number);
}

std::string failureLine(const FileFailure& failure) {
    if (failure.name.empty() || failure.error == 0) return "";
    return "korvanti: " + platform::quotedName(failure.name) + ": " + std::strerror(failure.error);
}

}  // namespace app
