/*
 * Draws by two paths that share one viewer state: runs of glyphs go on the row whole, and every
 * other byte is stepped and its effect applied.
 */
#include "art/viewer.h"

namespace art {

Grid draw(std::string_view bytes, Convention convention) {
    Drawing drawing;
    drawing.viewer.convention = convention;
    drawMore(drawing, bytes);
    return std::move(drawing.grid);
}

void drawMore(Drawing& drawing, std::string_view bytes) {
    Viewer& viewer = drawing.viewer;
    for (std::size_t next = 0; next < bytes.size() && !viewer.ended;) {
        // Runs of glyphs, most of any picture, go on the row at once.
        const auto byte = static_cast<std::uint8_t>(bytes[next]);
        // A run of 0, as in column 80 or inside a sequence, leaves even a glyph to step.
        const std::size_t run = alwaysGlyph(byte) ? plainRun(viewer, bytes.substr(next)) : 0;
        if (run == 0) {
            apply(drawing.grid, step(viewer, byte));
            ++next;
            continue;
        }
        drawRun(drawing.grid, viewer, bytes.substr(next, run));
        next += run;
    }
}

}  // namespace art
