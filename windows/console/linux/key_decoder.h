#pragma once
// From the bytes the terminal sends to the PC's key strings: a character code
// alone, or code 0 and the scan code. Only bytes and instants come in, so a
// table of byte sequences can drive it.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// How long an ESC waits for the rest of a sequence before it counts as the
// Escape key on its own.
inline constexpr std::int64_t escapeWaitNs = 30'000'000;

// No sequence begun, for a new run or an emptied key buffer.
void resetKeyDecoder();

// Appends the keys that these bytes, read at this instant, complete; then a
// sequence begun escapeWaitNs or more before is settled as it stands. Bytes
// read together with the instant that settles count as having come in time.
void decodeKeys(std::string_view bytes, std::int64_t nowNs, std::deque<std::string>& keys);

// When the sequence begun will be settled without further bytes; none when
// no sequence is begun.
std::optional<std::int64_t> settleDeadline();

}  // namespace backend
