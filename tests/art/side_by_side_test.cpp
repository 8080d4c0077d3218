#include "art/side_by_side.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/viewer.h"
#include "tests/art/picture_generator.h"

namespace {

const std::string esc = "\x1b[";

// Whatever the viewers skip while they are in step or alone, one that shows
// the picture otherwise in the end is never missed: it parted on the way.
TEST(SideBySide, NoViewerThatShowsThePictureOtherwiseIsMissed) {
    std::vector<std::string> pictures = {
        std::string(80, 'x') + "\r\nabc",
        "AB\nCD\n" + esc + "s" + esc + "31m" + esc + "uX",
        std::string(80, 'x') + "\n" + std::string(10, 'y'),
        esc + "78C" + esc + "5Cq" + esc + "2J" + "z" + esc + "K",
    };
    for (std::uint64_t seed = 1; seed <= 300; ++seed) pictures.push_back(testing_support::generatePicture(seed));
    int shownOtherwise = 0;
    for (const std::string& picture : pictures) {
        art::Viewers viewers;
        std::vector<int> told;
        viewers.take(std::string_view(picture), [&told](int row) { told.push_back(row); });
        // The LFs in ground are told as the model alone tells them.
        art::Viewer alone;
        std::vector<int> rows;
        art::takeBytes(alone, picture, [&rows](int row) { rows.push_back(row); });
        EXPECT_EQ(told, rows) << testing::PrintToString(picture);
        // Taken a byte at a time, the viewers part on the same rows.
        art::Viewers oneByOne;
        for (const char c : picture) oneByOne.take(static_cast<std::uint8_t>(c));
        EXPECT_EQ(oneByOne.partedAt, viewers.partedAt) << testing::PrintToString(picture);
        const art::Grid model = art::draw(picture);
        for (std::size_t i = 1; i < art::everyConvention.size(); ++i) {
            if (art::displaySame(art::draw(picture, art::everyConvention[i]), model)) continue;
            ++shownOtherwise;
            EXPECT_NE(viewers.partedAt[i], 0) << testing::PrintToString(picture) << " in viewer " << i;
        }
    }
    EXPECT_GT(shownOtherwise, 50);
}

}  // namespace
