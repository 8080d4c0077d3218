/*
 * Resets screen memory first, then the rest of the console's state.
 */
#include "windows/console/console_reset.h"

#include "windows/console/screen_memory.h"
#include "windows/console/text_screen.h"

namespace console {

void resetAll() {
    resetScreenMemory();
    resetConsole();
}

}  // namespace console
