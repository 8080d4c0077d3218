#include "windows/console/linux/key_decoder.h"

namespace backend {

// Each byte is the key of that character code.
void decodeKeys(std::string_view bytes, std::deque<std::string>& keys) {
    for (const char byte : bytes) keys.emplace_back(1, byte);
}

}  // namespace backend
