#pragma once
// A terminal type whose sequences carry padding, compiled from
// tests/linux/fixtures/padded.terminfo into a terminal database of the
// test's own, which TERMINFO points to while the type is read.
#include <cstdlib>
#include <string>

namespace padded_terminal {

inline constexpr const char* name = "kt-padded";

// Compiles the entry into directory; false when tic fails.
inline bool compile(const std::string& directory) {
    const std::string command =
        "tic -o '" + directory + "' '" + std::string(KORVANTI_LINUX_FIXTURES) + "/padded.terminfo' 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace padded_terminal
