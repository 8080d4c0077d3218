/*
 * Feeds one byte stream to the model, viewers[0], and compares the effect of each byte with what
 * the other viewers draw. A viewer in step is not fed; when a byte would take it elsewhere, it
 * gets a copy of the model's state and is fed separately until it parts or its state matches
 * again. Runs of plain glyphs skip the per-byte comparison.
 */
#include "art/side_by_side.h"

#include <algorithm>

namespace art {
namespace {

static_assert(everyConvention[0] == Convention::asDrawn && everyConvention[3] == Convention::immediateWrap);

bool draws(const Effect& effect) { return effect.kind != Effect::Kind::none && effect.kind != Effect::Kind::save; }

// Zero means not parted, so it must not win the minimum: 0 and 7 give 7, 5 and 7 give 5.
int earlier(int a, int b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

}  // namespace

Viewers::Viewers() {
    for (std::size_t i = 0; i < viewers.size(); ++i) viewers[i].convention = everyConvention[i];
    inStep.fill(true);
}

bool Viewers::anyFollowed() const {
    for (std::size_t i = 1; i < viewers.size(); ++i)
        if (followed(i)) return true;
    return false;
}

void Viewers::leaveStep(std::size_t i) {
    viewers[i] = viewers[0];
    // The copy brought the model's convention with it, so the viewer's own is put back.
    viewers[i].convention = everyConvention[i];
    inStep[i] = false;
}

void Viewers::rejoin() {
    for (std::size_t i = 1; i < viewers.size(); ++i)
        if (followed(i) && sameState(viewers[i], viewers[0])) inStep[i] = true;
}

void Viewers::take(std::uint8_t byte) {
    // No viewer in step leaves it on such a byte, and none is fed.
    if (alone || (alikeEverywhere(viewers[0], byte) && !anyFollowed())) {
        feed(viewers[0], byte);
        return;
    }
    // This must come before the model is fed: leaveStep copies the model's state, which would
    // otherwise already hold this byte, and the loop below would feed it again.
    for (std::size_t i = 1; i < viewers.size(); ++i)
        if (partedAt[i] == 0 && inStep[i] && !takenAlike(viewers[0], everyConvention[i], byte)) leaveStep(i);
    const Effect drawn = feed(viewers[0], byte);
    bool fedAny = false;
    for (std::size_t i = 1; i < viewers.size(); ++i) {
        if (!followed(i)) continue;
        const Effect other = feed(viewers[i], byte);
        // A row of 0 is stored as 1, since 0 in partedAt would read as not parted.
        if ((draws(drawn) || draws(other)) && other != drawn)
            partedAt[i] = draws(drawn) ? std::max(drawn.row, 1) : std::max(other.row, 1);
        fedAny = true;
    }
    if (fedAny) rejoin();
    alone = allParted();
}

// A run of glyphs that every viewer still following draws on the same cells
// in the same colours, as one step: none of them parts in it.
std::size_t Viewers::runInStep(std::string_view bytes) const {
    const Viewer& model = viewers[0];
    const std::size_t run = plainRun(model, bytes);
    for (std::size_t i = 1; i < viewers.size() && run > 0; ++i) {
        const Viewer& other = viewers[i];
        if (!followed(i)) continue;
        // The length comes from the model alone; a followed viewer is tested on the first byte
        // only. A mismatch returns 0, which sends the caller to the byte path.
        if (plainRun(other, bytes.substr(0, 1)) == 0 || other.cursor != model.cursor ||
            attributeOf(other.pen) != attributeOf(model.pen))
            return 0;
    }
    return run;
}

void Viewers::take(std::string_view bytes) {
    if (alone) {
        takeBytes(viewers[0], bytes);
        return;
    }
    for (std::size_t next = 0; next < bytes.size();) {
        const auto byte = static_cast<std::uint8_t>(bytes[next]);
        const std::size_t run = alwaysGlyph(byte) ? runInStep(bytes.substr(next)) : 0;
        if (run == 0) {
            take(byte);
            ++next;
            continue;
        }
        for (std::size_t i = 0; i < viewers.size(); ++i)
            if (i == 0 || followed(i)) takeRun(viewers[i], run);
        next += run;
    }
}

void Viewers::takeLineEnd(const LineEnd& end) {
    if (end.carriageReturn) take(static_cast<std::uint8_t>('\r'));
    if (end.lineFeeds == 0 || viewers[0].ended) return;
    take(static_cast<std::uint8_t>('\n'));
    // The first LF went through take, where viewers can leave step or part; the rest go straight
    // to the model and those followed.
    for (std::size_t i = 0; i < viewers.size(); ++i)
        if (i == 0 || followed(i)) takeFurtherLineFeeds(viewers[i], end);
}

int Viewers::terminalsPart() const { return earlier(partedAt[1], partedAt[2]); }
int Viewers::wrapAtOncePart() const { return partedAt[3]; }
bool Viewers::parted() const { return terminalsPart() != 0 || wrapAtOncePart() != 0; }
bool Viewers::allParted() const {
    // The model's own entry stays 0 and would make this false forever, so it is skipped.
    return std::all_of(partedAt.begin() + 1, partedAt.end(), [](int row) { return row != 0; });
}

}  // namespace art
