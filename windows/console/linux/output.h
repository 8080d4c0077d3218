#pragma once
// Writing to the terminal or to whatever standard output is.
#include <string_view>

namespace backend {

// Writes all the bytes, however the kernel splits them. A reader that has
// gone away or a failing device drops the rest: the screen is not worth
// failing the run for. Returns the errno that stopped the write, or 0; only
// a picture written as the run's whole output (--view) heeds it.
int writeOut(std::string_view bytes);

}  // namespace backend
