#pragma once
// How cells become bytes on this terminal, fixed once at the start of a run.
#include "windows/console/linux/glyph_encoding.h"
#include "windows/console/linux/terminal_facts.h"

namespace backend {

// The terminal's facts and the glyph table made from them.
struct Encoding {
    TerminalFacts facts;
    GlyphTable glyphs;
    bool lineDrawingUsed;  // some glyph is shown from the line-drawing set
};

Encoding makeEncoding(const TerminalFacts& facts);

}  // namespace backend
