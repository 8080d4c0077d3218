#pragma once
// How big the terminal is, which may differ from the console's 25 x 80.

namespace backend {

struct TerminalSize {
    int rows;
    int columns;
};

}  // namespace backend
