#include <string>

#include "windows/console/screen_memory.h"
#include "windows/console/text_screen.h"
#include "windows/console/tones_keys.h"
#include "windows/window_area.h"
#include "windows/window_cells.h"
#include "windows/window_stack.h"
#include "windows/windows.h"

namespace windows {

// Centred on the whole width, frame included, each half rounded down on its
// own; neither clipped at the frame nor remembered.
void printInWindow(std::int16_t line, std::string_view text) {
    const WindowStack& stack = startedStack();
    if (!windowOpen(stack)) return;
    const WindowRecord& window = topWindow(stack);
    const int column = window.leftColumn + window.width / 2 - static_cast<int>(text.size() / 2);
    putText(window.topRow + line, column, std::string(text), static_cast<console::Attribute>(window.textAttribute));
    console::present();
}

// Whatever was drawn over the covered area meanwhile gives way to the cells
// saved when the window opened.
void closeWindow() {
    WindowStack& stack = startedStack();
    if (!windowOpen(stack)) return;
    WindowRecord& window = topWindow(stack);
    const Area covered = coveredArea(window);
    console::restoreRegion(covered.topRow, covered.leftColumn, covered.height, covered.width, window.savedChars,
                   window.savedAttributes);
    console::present();
    if (window.beepFlag != 0) console::beep();
    // The slot covers nothing now; its place, size and colours stay as they
    // were until the next open fills it.
    window.shadowStyle = 0;
    window.savedChars = std::string{};
    window.savedAttributes = std::string{};
    --stack.openCount;
}

}  // namespace windows
