/*
 * Pairs a terminal's facts with the glyph table built from them.
 */
#include "windows/console/linux/encoding.h"

#include <algorithm>

namespace backend {

Encoding makeEncoding(const TerminalFacts& facts) {
    Encoding encoding{facts, buildGlyphTable(facts, GlyphTarget::terminal), false};
    // Stays false for UTF-8, whose glyphs never need line drawing, so appendGlyph sends no set
    // switches.
    encoding.lineDrawingUsed =
        std::any_of(encoding.glyphs.begin(), encoding.glyphs.end(), [](const EncodedGlyph& g) { return g.lineDrawing; });
    return encoding;
}

}  // namespace backend
