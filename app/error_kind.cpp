/*
 * Words a failure twice: errorMessage for the report's window and reportLine for standard error,
 * which falls back on the window's text for kinds without a longer wording. File names pass
 * through shownName, so their quoting is decided in one place, the platform layer.
 */
#include "app/error_kind.h"

#include <cstring>
#include <string_view>

#include "windows/console/platform.h"

namespace app {
namespace {

// Short enough that each line it ends fits an 80-column terminal.
constexpr std::string_view syntax = "korvanti INPUT OUTPUT [/C] (--help)";

}  // namespace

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
    // The 14 characters before the number leave room for ten digits, so even 2147483647 fits the
    // 24 allowed.
    return "Program Error " + std::to_string(number);
}

std::string reportLine(ErrorKind kind, int number, const std::string& name, int error) {
    // A system error outranks the kind, since it says more. An empty name shows as '' so that the
    // line keeps its three parts.
    if (error != 0) return "korvanti: " + (name.empty() ? "''" : shownName(name)) + ": " + std::strerror(error);
    switch (kind) {
        case ErrorKind::outputNameRequired: return "korvanti: an output file name is required: " + std::string(syntax);
        case ErrorKind::tooManyArguments: return "korvanti: too many arguments: " + std::string(syntax);
        case ErrorKind::lineTableFull: return "korvanti: the input has over 5,000 lines";
        case ErrorKind::outOfMemory: return "korvanti: out of memory";
        default: break;
    }
    return "korvanti: " + errorMessage(kind, number);
}

std::string shownName(const std::string& name) { return platform::quotedName(name); }

// Built by appending: GCC 12's Release build takes "'" + a temporary for an
// overlapping copy.
std::string markedName(const std::string& name) {
    std::string shown = shownName(name);
    // A difference from the raw name means that quoting was already added; only an unchanged name
    // gets plain marks.
    if (shown != name) return shown;
    std::string text(1, '\'');
    text += shown;
    text += '\'';
    return text;
}

}  // namespace app
