#pragma once
// Lines for standard error that wait until the terminal is given back, so
// that none lands inside the screen: why a file failed, and why a spliced
// picture will not look as it was drawn.
#include <string>

namespace app {

void noteAfterRun(std::string line);
// Writes the noted lines to standard error, in order, and forgets them.
void writeNotesAfterRun();
void resetNotesAfterRun();

}  // namespace app
