#pragma once
// The joined lines watched against the input they are made of. The two are
// one stream but for the line ends, which only the input has: after one the
// output stands where the input would have without it, and is followed byte
// by byte until the two draw apart (the end mattered: a bridge is due, and
// the splice has a cause to tell) or are in one state again (it did not).
// The watch is fed from whoever follows the input (art/fit.cpp, and the
// check's pass over the input), so the input is followed only once.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "art/misplacement.h"
#include "art/viewer_step.h"

namespace art {

// The latest line end after which the output is in another state than the
// input; it needs a bridge only once the two draw apart. The bridge is
// worked out then, on the grid as it is by that time: no cell changed
// meanwhile, since two viewers that draw, erase or clear alike were in the
// same state and stand in step again.
struct Candidate {
    std::size_t afterLine;
    Viewer from;  // the output's state after the line
    Viewer to;    // the input's
};

struct JoinWatch {
    Viewer output;  // followed only while a candidate is pending
    std::optional<Candidate> pending;
};

// Before the end of a line (one with a CR or an LF), with the input's state
// then: the output stands there too, unless it is followed already.
inline void beforeLineEnd(JoinWatch& watch, const Viewer& input) {
    if (!watch.pending) watch.output = input;
}

// After that end, with the input's state then.
inline void afterLineEnd(JoinWatch& watch, std::size_t line, const Viewer& input) {
    if (watch.output == input) watch.pending.reset();
    else watch.pending = Candidate{line, watch.output, input};
}

// A byte the input took while a candidate is pending, with what it drew and
// the state it left the input in: found is called with the candidate once
// the output draws otherwise.
template <typename Found>
void watchByte(JoinWatch& watch, std::uint8_t byte, const Effect& drawn, const Viewer& input, Found&& found) {
    if (feed(watch.output, byte) != drawn) {
        found(*watch.pending);
        watch.pending.reset();
    } else if (watch.output == input) {
        watch.pending.reset();
    }
}

// Why the joined lines drew apart after the candidate's line.
Misplacement causeOf(const Candidate& at);

}  // namespace art
