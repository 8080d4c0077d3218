#include "art/viewer_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_generator.h"

namespace {

const std::string esc = "\x1b[";

// Streams that reach each place where a convention parts from the model, and
// generated pictures for the rest.
std::vector<std::string> streams() {
    const std::string fullRow(80, 'x');
    std::vector<std::string> all = {
        "ab\rX\r\nY",
        "a\tb\bc\x07" + esc + "m" + esc + "1;31mZ",
        fullRow + "\n" + fullRow + "\r" + fullRow + "\t" + fullRow + "\b" + fullRow + "y",
        esc + "78C" + esc + "5Cq" + esc + "3D" + fullRow + esc + "2D" + esc + "D",
        esc + "1;33m" + esc + "s" + esc + "0m" + esc + "5;5H" + esc + "u" + "k",
        fullRow + esc + "s" + esc + "u" + "w" + esc + "2J" + "v" + esc + "1K" + esc + "K" + fullRow + esc + "K",
        esc + "?7h" + esc + "2;4f" + "\x1b" + "x" + esc + "3" + "\x01" + "\x1a" + "after",
    };
    for (std::uint64_t seed = 1; seed <= 40; ++seed) all.push_back(testing_support::generatePicture(seed));
    return all;
}

art::Viewer in(const art::Viewer& model, art::Convention convention) {
    art::Viewer viewer = model;
    viewer.convention = convention;
    return viewer;
}

// Wherever the model says a byte is taken alike, a viewer of the other
// rules in the same state does the same with it; and it says so often, and
// always where it says so at a glance.
TEST(ViewerStep, TakesAlikeWhatItSaysItTakesAlike) {
    int alike = 0;
    int apart = 0;
    for (const std::string& stream : streams()) {
        art::Viewer model;
        for (const char c : stream) {
            const auto byte = static_cast<std::uint8_t>(c);
            for (const art::Convention convention : art::everyConvention) {
                ASSERT_TRUE(!art::alikeEverywhere(model, byte) || art::takenAlike(model, convention, byte)) << stream;
                const bool alikeInGround = model.parse == art::Parse::ground && art::alikeInGround(convention);
                ASSERT_TRUE(!alikeInGround || art::takenAlike(model, convention, byte)) << stream;
                if (!art::takenAlike(model, convention, byte)) {
                    ++apart;
                    continue;
                }
                ++alike;
                art::Viewer other = in(model, convention);
                art::Viewer same = model;
                ASSERT_EQ(art::feed(other, byte), art::feed(same, byte)) << stream;
                ASSERT_TRUE(art::sameState(other, same)) << stream;
            }
            art::feed(model, byte);
        }
    }
    EXPECT_GT(apart, 100);
    EXPECT_GT(alike, 10 * apart);
}

// A run of glyphs taken at once leaves every viewer as the bytes one at a
// time do, each put in the next column in the pen's colours.
TEST(ViewerStep, TakesARunAsItsBytesOneAtATime) {
    std::size_t runs = 0;
    for (const std::string& stream : streams()) {
        art::Viewer model;
        for (std::size_t next = 0; next < stream.size(); ++next) {
            const std::string_view rest = std::string_view(stream).substr(next);
            const std::size_t run = art::plainRun(model, rest);
            for (const art::Convention convention : art::everyConvention) {
                art::Viewer atOnce = in(model, convention);
                art::Viewer oneByOne = atOnce;
                art::takeRun(atOnce, run);
                for (std::size_t k = 0; k < run; ++k) {
                    const art::Effect put = art::feed(oneByOne, static_cast<std::uint8_t>(rest[k]));
                    const art::Effect expected{art::Effect::Kind::put, model.cursor.row,
                                               model.cursor.column + static_cast<int>(k),
                                               {static_cast<std::uint8_t>(rest[k]), art::attributeOf(model.pen)}};
                    ASSERT_EQ(put, expected) << stream;
                }
                ASSERT_EQ(atOnce, oneByOne) << stream;
            }
            runs += run > 1 ? 1 : 0;
            art::feed(model, static_cast<std::uint8_t>(stream[next]));
        }
    }
    EXPECT_GT(runs, 100u);
}

// A line end said to be taken alike leaves a viewer of every convention in
// the model's state (a CR and an LF draw nothing anywhere); and it is said
// so often.
TEST(ViewerStep, TakesALineEndAlikeWhereItSaysSo) {
    int alike = 0;
    for (const std::string& stream : streams()) {
        art::Viewer model;
        for (const char c : stream) {
            for (const art::LineEnd end : {art::LineEnd{true, 0}, art::LineEnd{true, 1}, art::LineEnd{true, 3}}) {
                if (!art::lineEndAlikeEverywhere(model, end)) continue;
                ++alike;
                for (const art::Convention convention : art::everyConvention) {
                    art::Viewer other = in(model, convention);
                    art::Viewer same = model;
                    art::feedLineEnd(other, end);
                    art::feedLineEnd(same, end);
                    ASSERT_TRUE(art::sameState(other, same)) << stream;
                }
            }
            art::feed(model, static_cast<std::uint8_t>(c));
        }
    }
    EXPECT_GT(alike, 100);
}

// Bytes taken at once, runs and all, leave every viewer as one at a time,
// and tell of the same LFs in ground, on the same rows.
TEST(ViewerStep, TakesBytesAsOneAtATime) {
    std::vector<std::string> all = streams();
    all.insert(all.end(), {std::string(200, 'X') + "\n", "\nX\nXY\n\x1b[\n" + std::string(90, '\n') + "\x1a\n"});
    for (int k = 0; k < 100; ++k) all.back() += "X\n";
    for (const std::string& stream : all) {
        for (const art::Convention convention : art::everyConvention) {
            art::Viewer atOnce;
            atOnce.convention = convention;
            art::Viewer oneByOne = atOnce;
            std::vector<int> told;
            art::takeBytes(atOnce, stream, [&told](int row) { told.push_back(row); });
            std::vector<int> rows;
            for (const char c : stream) {
                const auto byte = static_cast<std::uint8_t>(c);
                if (art::lineFeedInGround(oneByOne, byte)) rows.push_back(oneByOne.cursor.row);
                art::feed(oneByOne, byte);
            }
            ASSERT_EQ(atOnce, oneByOne) << stream;
            ASSERT_EQ(told, rows) << stream;
        }
    }
}

// No byte after the last rising sequence the scan tells of, in parts of
// any size, takes the cursor up or clears the picture in any convention;
// and colours, moves down or right, erases and saves are told as none.
TEST(ViewerStep, TellsEveryRiseAndOnlyRises) {
    std::vector<std::string> all = streams();
    all.insert(all.end(), {esc + "3\rA", esc + "2\n\nJ", esc + "1;1\x80H", esc + "\x1b[4A", "\x1b\x1b[u"});
    for (const std::string& stream : all) {
        for (const std::size_t size : {1u, 2u, 3u, 7u, 64u}) {
            art::RiseScan scan;
            std::size_t after = 0;
            for (std::size_t k = 0; k * size < stream.size(); ++k)
                if (art::endsRisingSequence(scan, std::string_view(stream).substr(k * size, size)))
                    after = (k + 1) * size;
            for (const art::Convention convention : art::everyConvention) {
                art::Viewer viewer;
                viewer.convention = convention;
                for (std::size_t k = 0; k < stream.size(); ++k) {
                    const int row = viewer.cursor.row;
                    const art::Effect effect = art::feed(viewer, static_cast<std::uint8_t>(stream[k]));
                    if (k < after) continue;
                    ASSERT_GE(viewer.cursor.row, row) << stream << " in parts of " << size;
                    ASSERT_NE(effect.kind, art::Effect::Kind::clear) << stream << " in parts of " << size;
                }
            }
        }
    }
    art::RiseScan scan;
    EXPECT_FALSE(art::endsRisingSequence(
        scan, esc + "1;31mab" + esc + "5C" + esc + "3D" + esc + "2B" + esc + "K" + esc + "s" + "\x1bH\r\n" + esc));
    EXPECT_FALSE(art::endsRisingSequence(scan, "2"));
    EXPECT_TRUE(art::endsRisingSequence(scan, "A"));
    for (const char* rise : {"2A", "5;5H", "f", "u", "2J"}) EXPECT_TRUE(art::endsRisingSequence(scan, esc + rise));
}

}  // namespace
