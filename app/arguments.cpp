/*
 * Pads the command line to at least three entries, so that the first three can be read without a
 * size check.
 */
#include "app/arguments.h"

#include <algorithm>

namespace app {
namespace {
constexpr std::size_t alwaysPresent = 3;
}

bool noArguments(const std::vector<std::string>& arguments) {
    return std::all_of(arguments.begin(), arguments.end(), [](const std::string& a) { return a.empty(); });
}

ArgList parseCommandLine(const std::vector<std::string>& arguments) {
    ArgList list;
    list.entries = arguments;
    // An empty list still counts as one argument: argCount is 1 and all three entries are empty.
    list.argCount = static_cast<int>(std::max<std::size_t>(arguments.size(), 1));
    if (list.entries.size() < alwaysPresent) list.entries.resize(alwaysPresent);
    return list;
}

bool isClearSwitch(const std::string& argument) { return argument == "/C" || argument == "/c"; }

}  // namespace app
