#pragma once
#include <string>
#include <vector>

namespace app {

// One whole run of the program, from start-up to the restored terminal, with
// the arguments the shell passed; returns the exit status.
int run(const std::vector<std::string>& arguments);

}  // namespace app
