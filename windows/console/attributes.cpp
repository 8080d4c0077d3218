#include "windows/console/attributes.h"

namespace console {

Attribute makeAttribute(std::int16_t fg, std::int16_t bg) {
    // The masks work on the unsigned 16-bit value, so -1 gives 15 and 7.
    return composeAttribute(static_cast<std::uint16_t>(fg) & 15, static_cast<std::uint16_t>(bg) & 7, fg > 15);
}

std::int16_t cellIndex(std::int16_t row, std::int16_t column) {
    return static_cast<std::int16_t>(cellOffset(row, column));
}

}  // namespace console
