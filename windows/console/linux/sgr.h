#pragma once
// Cell attributes as ECMA-48 SGR (Select Graphic Rendition) sequences.
#include <string>

#include "windows/console/screen_cell.h"

namespace backend {

// The 16 basic terminal colours, or the exact CGA palette on a terminal
// that takes 24-bit colour.
enum class ColourMode { basic, trueColour };

// The colours of the terminal's environment: 24-bit when COLORTERM says so.
ColourMode colourModeFromEnvironment();

// Sends only what differs from the attribute the terminal has now; a cleared
// blink bit needs a full reset, as SGR has no portable single undo for it.
void appendAttributeChange(std::string& out, bool fromKnown, console::Attribute from, console::Attribute to,
                           ColourMode mode);

}  // namespace backend
