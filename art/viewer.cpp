#include "art/viewer.h"

namespace art {

Grid draw(std::string_view bytes, Convention convention) {
    Drawing drawing;
    drawing.viewer.convention = convention;
    drawMore(drawing, bytes);
    return std::move(drawing.grid);
}

void drawMore(Drawing& drawing, std::string_view bytes) {
    for (const char byte : bytes) {
        if (drawing.viewer.ended) return;
        apply(drawing.grid, feed(drawing.viewer, static_cast<std::uint8_t>(byte)));
    }
}

}  // namespace art
