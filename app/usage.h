#pragma once
#include <string>

namespace app {

// The fifteen lines printed, at the cursor, when no argument is given.
void showUsage();

// What --help prints on standard output after the usage screen: the options,
// one line each, the exit statuses and where the manual is.
std::string helpText();

}  // namespace app
