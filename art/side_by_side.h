#pragma once
// The model and every other viewer's rules (art/convention.h) following one
// byte stream side by side: the row where each first draws otherwise than
// the model. Only what reaches a cell counts; a save that keeps another
// place shows once it is restored. A viewer whose rules take the bytes as
// the model does is not fed at all, so a picture every viewer shows alike
// costs little more than the model alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "art/convention.h"
#include "art/line_end.h"
#include "art/viewer_step.h"

namespace art {

struct Viewers {
    std::array<Viewer, everyConvention.size()> viewers;
    // The row where each first drew otherwise than the model; 0 while it
    // has not. The model's own entry stays 0.
    std::array<int, everyConvention.size()> partedAt{};
    // A viewer in step is in the model's state and is not fed: it would do
    // as the model does until a byte its rules take otherwise, when it is
    // set to the model's state and followed again.
    std::array<bool, everyConvention.size()> inStep{};
    // Every other viewer has parted: only the model goes on.
    bool alone = false;

    Viewers();
    void take(std::uint8_t byte);
    void take(std::string_view bytes);
    // A line end is its CR and first LF, which draw nothing, and LFs that
    // only go down.
    void takeLineEnd(const LineEnd& end);

    // The first row each kind of viewer parts on, 0 for none.
    int terminalsPart() const;
    int wrapAtOncePart() const;
    bool parted() const;
    bool allParted() const;

private:
    bool followed(std::size_t i) const { return partedAt[i] == 0 && !inStep[i]; }
    bool anyFollowed() const;
    void leaveStep(std::size_t i);
    void rejoin();
    std::size_t runInStep(std::string_view bytes) const;
};

}  // namespace art
