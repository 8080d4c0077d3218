#include "art/viewer.h"

#include "art/viewer_step.h"

namespace art {

Grid draw(std::string_view bytes, Convention convention) {
    Grid grid;
    Viewer viewer;
    viewer.convention = convention;
    for (const char byte : bytes) {
        apply(grid, feed(viewer, static_cast<std::uint8_t>(byte)));
        if (viewer.ended) break;
    }
    return grid;
}

}  // namespace art
