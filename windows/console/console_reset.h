#pragma once
// The console's part of the reset chain (application, windows, console).

namespace console {

// Every console module back to its start-up value: the screen, cursor and
// colour, and the video settings.
void resetAll();

}  // namespace console
