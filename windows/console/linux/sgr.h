#pragma once
// Cell attributes as ECMA-48 SGR (Select Graphic Rendition) sequences, in the
// colours the terminal has.
#include <string>

#include "windows/console/linux/terminal_facts.h"
#include "windows/console/screen_cell.h"

namespace backend {

// Sends only what differs from the attribute the terminal has now: a bit
// that goes off is turned off by its own rendition (22 for bold, 25 for
// blink), never by a reset. From an unknown state everything is set anew
// after a reset.
void appendAttributeChange(std::string& out, bool fromKnown, console::Attribute from, console::Attribute to,
                           const TerminalFacts& facts);

}  // namespace backend
