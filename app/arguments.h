#pragma once
// The command line: each argument the shell passes is one entry, in order, so
// a quoted name with blanks stays whole.
#include <string>
#include <vector>

namespace app {

struct ArgList {
    std::vector<std::string> entries;  // entries[0] is argument 1; at least 3
    int argCount = 0;                  // the arguments given, at least 1
};

// True when nothing but empty arguments was given: the usage screen.
bool noArguments(const std::vector<std::string>& arguments);
ArgList parseCommandLine(const std::vector<std::string>& arguments);
// Exactly "/C" or "/c".
bool isClearSwitch(const std::string& argument);

}  // namespace app
