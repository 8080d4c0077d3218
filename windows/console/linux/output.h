#pragma once
// Writing to the terminal or to whatever standard output is.
#include <string_view>

namespace backend {

// Writes all the bytes to fd, however the kernel splits them, with nothing
// a signal handler may not call.
int writeAll(int fd, std::string_view bytes);

// Writes all the bytes to standard output. A reader that has gone away or a
// failing device drops the rest: the screen is not worth failing the run
// for. Returns the errno that stopped the write, or 0; only
// a picture written as the run's whole output (--view) heeds it.
int writeOut(std::string_view bytes);

}  // namespace backend
