#pragma once
// The model and every other viewer's rules (art/convention.h) following one
// byte stream side by side: the row where each first draws otherwise than
// the model. Only what reaches a cell counts; a save that keeps another
// place shows once it is restored. A viewer whose rules take the bytes as
// the model does is not fed at all, so a picture every viewer shows alike
// costs little more than the model alone. Its steps are taken a byte at a
// time in the check's loops, so they are all here, to be inlined there.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "art/convention.h"
#include "art/line_end.h"
#include "art/sequence_step.h"
#include "art/viewer_step.h"

namespace art {

struct Viewers {
    std::array<Viewer, everyConvention.size()> viewers;
    // The row where each first drew otherwise than the model; 0 while it
    // has not. The model's own entry stays 0. Whoever follows a picture may
    // correct it once every byte is taken (the check draws both pictures).
    std::array<int, everyConvention.size()> partedAt{};

    static_assert(everyConvention[0] == Convention::asDrawn && everyConvention[3] == Convention::immediateWrap);
    Viewers() {
        for (std::size_t i = 0; i < viewers.size(); ++i) viewers[i].convention = everyConvention[i];
        inStep.fill(true);
    }

    // What the byte does to the model's grid.
    Effect take(std::uint8_t byte) {
        // No viewer in step leaves it on such a byte, and none is fed.
        if (alone || ((alikeEverywhere(viewers[0], byte) || groundAlike()) && !anyFollowed()))
            return feed(viewers[0], byte);
        for (std::size_t i = 1; i < viewers.size(); ++i)
            if (partedAt[i] == 0 && inStep[i] && !takenAlike(viewers[0], everyConvention[i], byte)) leaveStep(i);
        const Effect drawn = feed(viewers[0], byte);
        bool fedAny = false;
        for (std::size_t i = 1; i < viewers.size(); ++i) {
            if (!followed(i)) continue;
            const Effect other = feed(viewers[i], byte);
            if ((draws(drawn) || draws(other)) && other != drawn) part(i, draws(drawn) ? drawn.row : other.row);
            fedAny = true;
        }
        if (fedAny) rejoin();
        return drawn;
    }
    // lineFeed(row) hears of each LF the model takes in ground, with the
    // row it leaves.
    template <typename LineFeedSeen>
    void take(std::string_view bytes, LineFeedSeen&& lineFeed) {
        // Up to a sequence, none in step can leave it either.
        if (alone || (groundAlike() && !anyFollowed() && bytes.find('\x1b') == std::string_view::npos)) {
            takeBytes(viewers[0], bytes, lineFeed);
            return;
        }
        const Viewer& model = viewers[0];
        for (std::size_t next = 0; next < bytes.size();) {
            const auto byte = static_cast<std::uint8_t>(bytes[next]);
            const std::size_t run = alwaysGlyph(byte) ? runInStep(bytes.substr(next)) : 0;
            if (run == 0) {
                if (const std::size_t read = readOn(bytes.substr(next)); read > 0) {
                    next += read;
                    continue;
                }
                if (lineFeedInGround(model, byte)) lineFeed(model.cursor.row);
                take(byte);
                ++next;
                continue;
            }
            for (std::size_t i = 0; i < viewers.size(); ++i)
                if (i == 0 || followed(i)) takeRun(viewers[i], run);
            next += run;
        }
    }
    void take(std::string_view bytes) {
        take(bytes, [](int) {});
    }
    // Takes bytes from the first while each only goes on reading a sequence
    // (art/sequence_step.h), where no viewer is followed; returns how many.
    // Every viewer in step takes them as the model does.
    std::size_t readOn(std::string_view bytes) { return anyFollowed() ? 0 : art::readOn(viewers[0], bytes); }
    // A line end is its CR and first LF, which draw nothing, and LFs that
    // only go down.
    void takeLineEnd(const LineEnd& end) {
        // It draws nothing, and no viewer in step leaves it.
        if (lineEndAlikeEverywhere(viewers[0], end) && !anyFollowed()) {
            feedLineEnd(viewers[0], end);
            return;
        }
        if (end.carriageReturn) take(static_cast<std::uint8_t>('\r'));
        if (end.lineFeeds == 0 || viewers[0].ended) return;
        take(static_cast<std::uint8_t>('\n'));
        for (std::size_t i = 0; i < viewers.size(); ++i)
            if (i == 0 || followed(i)) takeFurtherLineFeeds(viewers[i], end);
    }

    // The first row each kind of viewer parts on, 0 for none.
    int terminalsPart() const { return earlier(partedAt[1], partedAt[2]); }
    int wrapAtOncePart() const { return partedAt[3]; }
    bool parted() const { return terminalsPart() != 0 || wrapAtOncePart() != 0; }
    bool allParted() const {
        return std::all_of(partedAt.begin() + 1, partedAt.end(), [](int row) { return row != 0; });
    }

private:
    // A viewer in step is in the model's state and is not fed: it would do
    // as the model does until a byte its rules take otherwise, when it is
    // set to the model's state and followed again.
    std::array<bool, everyConvention.size()> inStep{};
    // Every other viewer has parted: only the model goes on.
    bool alone = false;
    // Every viewer that has not parted takes what comes in ground as the
    // model does (art/viewer_step.h, alikeInGround).
    bool restAlikeInGround = false;
    // How many viewers are followed: neither in step nor parted.
    int following = 0;

    static bool draws(const Effect& effect) {
        return effect.kind != Effect::Kind::none && effect.kind != Effect::Kind::save;
    }
    static int earlier(int a, int b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }
    bool followed(std::size_t i) const { return partedAt[i] == 0 && !inStep[i]; }
    bool anyFollowed() const { return following > 0; }
    // Viewer i, followed, drew otherwise on row: it is followed no more.
    void part(std::size_t i, int row) {
        partedAt[i] = std::max(row, 1);
        --following;
        alone = allParted();
        restAlikeInGround = true;
        for (std::size_t k = 1; k < viewers.size(); ++k)
            if (partedAt[k] == 0 && !alikeInGround(everyConvention[k])) restAlikeInGround = false;
    }
    // The model stands in ground, and every viewer still in step takes what
    // comes there as it does.
    bool groundAlike() const { return restAlikeInGround && viewers[0].parse == Parse::ground; }
    void leaveStep(std::size_t i) {
        viewers[i] = viewers[0];
        viewers[i].convention = everyConvention[i];
        inStep[i] = false;
        ++following;
    }
    void rejoin() {
        for (std::size_t i = 1; i < viewers.size(); ++i) {
            if (!followed(i) || !sameState(viewers[i], viewers[0])) continue;
            inStep[i] = true;
            --following;
        }
    }
    // A run of glyphs that every viewer still following draws on the same
    // cells in the same colours, as one step: none of them parts in it.
    std::size_t runInStep(std::string_view bytes) const {
        const Viewer& model = viewers[0];
        const std::size_t run = plainRun(model, bytes);
        for (std::size_t i = 1; i < viewers.size() && run > 0; ++i) {
            const Viewer& other = viewers[i];
            if (!followed(i)) continue;
            if (plainRun(other, bytes.substr(0, 1)) == 0 || other.cursor != model.cursor ||
                attributeOf(other.pen) != attributeOf(model.pen))
                return 0;
        }
        return run;
    }
};

}  // namespace art
