#pragma once
// What the bytes that only go on reading a sequence do to a viewer: an ESC
// in ground, the '[' after it, and the sequence's parameter and
// intermediate bytes. Every convention takes them alike, and they draw and
// move nothing; most bytes of a sequence are such, so they are taken inline
// wherever a stream is followed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "art/grid.h"
#include "art/viewer_state.h"

namespace art {

// Larger parameters say nothing more: no row or column lies beyond.
inline constexpr int parameterCeiling = rowLimit;

inline void takeParameterByte(Viewer& v, std::uint8_t byte) {
    if (v.parameterCount == 0) v.parameterCount = 1;
    if (byte == ';') {
        // Parameters past the limit are read and ignored: the count stops
        // one past it.
        if (v.parameterCount <= parameterLimit) ++v.parameterCount;
        return;
    }
    if (byte < '0' || byte > '9') {
        v.skipped = true;  // sub-parameters and private markers are not ours
        return;
    }
    if (v.parameterCount > parameterLimit) return;
    int& value = v.parameters[static_cast<std::size_t>(v.parameterCount - 1)];
    value = std::min(parameterCeiling, value * 10 + (byte - '0'));
}

// Takes a parameter or intermediate byte of the sequence being read; false,
// with nothing done, for any other byte.
inline bool readsOnInSequence(Viewer& v, std::uint8_t byte) {
    if (byte >= 0x30 && byte <= 0x3F) takeParameterByte(v, byte);
    else if (byte >= 0x20 && byte <= 0x2F) v.skipped = true;
    else return false;
    return true;
}

// Takes the byte when it only goes on reading a sequence; false, with
// nothing done, for any other byte and once the picture has ended.
inline bool readsOn(Viewer& v, std::uint8_t byte) {
    if (v.ended) return false;
    switch (v.parse) {
        case Parse::ground:
            if (byte != 0x1B) return false;
            v.parse = Parse::escape;
            return true;
        case Parse::escape:
            if (byte != '[') return false;
            v.parse = Parse::sequence;
            return true;
        case Parse::sequence: return readsOnInSequence(v, byte);
    }
    return false;
}

// Takes bytes from the first while each only goes on reading a sequence;
// returns how many.
inline std::size_t readOn(Viewer& v, std::string_view bytes) {
    std::size_t count = 0;
    while (count < bytes.size() && v.parse != Parse::sequence && readsOn(v, static_cast<std::uint8_t>(bytes[count])))
        ++count;
    if (v.parse != Parse::sequence || v.ended) return count;
    // Inside the sequence, a loop of its own.
    while (count < bytes.size() && readsOnInSequence(v, static_cast<std::uint8_t>(bytes[count]))) ++count;
    return count;
}

}  // namespace art
