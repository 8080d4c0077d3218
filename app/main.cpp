/*
 * Hands the arguments to app::run and exits with its result.
 */
#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
    // Starting at argv + 1 leaves out the program's name.
    return app::run(std::vector<std::string>(argv + 1, argv + argc));
}
