#pragma once
// From the bytes the terminal sends to key strings.
#include <deque>
#include <string>
#include <string_view>

namespace backend {

// Appends the keys these bytes make to the key buffer.
void decodeKeys(std::string_view bytes, std::deque<std::string>& keys);

}  // namespace backend
