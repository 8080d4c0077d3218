#pragma once
#include <string>
#include <vector>

namespace app {

// One whole run of the program, from start-up to the restored terminal, with
// the arguments the shell passed; returns the exit status.
int run(const std::vector<std::string>& arguments);

// Every module's state, the application's and those of the windows and the
// console below it, back to its start-up value: run calls it first, and so can
// a test or a fuzz target that drives the modules itself.
void resetRun();

}  // namespace app
