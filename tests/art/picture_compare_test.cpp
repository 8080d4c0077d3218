#include "art/picture_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/art/picture_generator.h"

namespace {

// The answer of drawing both pictures whole.
int wholeAnswer(const std::string& a, const std::string& b) {
    const art::Grid first = art::draw(a);
    const art::Grid second = art::draw(b);
    for (int row = 1; row <= std::max(first.rows(), second.rows()); ++row)
        for (int column = 1; column <= art::columns; ++column)
            if (first.at(row, column) != second.at(row, column)) return row;
    return 0;
}

// The bytes in parts of the given size, as the check hands them on.
art::PictureParts partsOf(const std::string& bytes, std::size_t size) {
    std::vector<std::string_view> chunks;
    for (std::size_t at = 0; at < bytes.size(); at += size) chunks.push_back(std::string_view(bytes).substr(at, size));
    const auto draw = [chunks](art::Drawing& drawing, std::size_t k) {
        if (k >= chunks.size()) return false;
        art::drawMore(drawing, chunks[k]);
        return true;
    };
    return {draw, art::steadyFrom(chunks)};
}

int compared(const std::string& a, const std::string& b, std::size_t size = 7) {
    return art::firstDifferentRow(partsOf(a, size), partsOf(b, 3 * size));
}

std::string rows(int count, const std::string& row) {
    std::string bytes;
    for (int k = 0; k < count; ++k) bytes += row + "\r\n";
    return bytes;
}

TEST(PictureCompare, FindsTheFirstRowThatDiffers) {
    const std::string tall = rows(500, "a row of art");
    std::string changedAtTheTop = tall;
    changedAtTheTop[0] = 'y';
    const struct {
        const char* name;
        std::string a;
        std::string b;
    } cases[] = {
        {"the same", tall, tall},
        {"blank rows after one are no rows", tall, tall + "\r\n\r\n\r\n"},
        {"one cell far down", tall + "x", tall},
        {"one cell near the top", changedAtTheTop, tall},
        {"the other stream far ahead", tall, "\x1b[400;1Hx" + tall},
        {"a move back up within reach", tall + "\x1b[40AZ", tall},
        {"a move back to the top: drawn whole", tall + "\x1b[HZ", tall},
        {"back to the top, drawn as it was", tall + "\x1b[Ha", tall},
        {"restored to a place saved far up", "\x1b[s" + tall + "\x1b[uQ", tall},
        {"a clear after rows were left behind", tall + "\x1b[2J", ""},
        {"a clear that ends the same", tall + "\x1b[2J" + tall, tall},
        {"a different row the top covers again", tall + "\x1b[H\x1b[2J" + "z", "z"},
        {"the picture ends at 1Ah", tall + "\x1a" + "junk", tall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int expected = wholeAnswer(c.a, c.b);
        EXPECT_EQ(compared(c.a, c.b), expected);
        EXPECT_EQ(compared(c.b, c.a), expected);
    }
}

// A comparison that has found a row stops where neither stream can move up
// again, but not before: not while a move that goes back over the row is
// still to come, though it begin in one part and end in the next.
TEST(PictureCompare, StopsEarlyOnlyWhereNoMoveUpCanFollow) {
    const std::string tall = rows(500, "a row of art");
    std::string changedAtTheTop = tall;
    changedAtTheTop[0] = 'y';
    for (std::size_t size = 1; size <= 16; ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(compared(changedAtTheTop + "\x1b[Ha", tall, size), 0);
        EXPECT_EQ(compared(tall, changedAtTheTop + "\x1b[Ha", size), 0);
        EXPECT_EQ(compared(changedAtTheTop + rows(300, "more"), tall + rows(300, "more"), size), 1);
    }
}

// Pictures of every kind, shifted and changed at random places, give the
// answer that drawing both whole gives, in parts of any size.
TEST(PictureCompare, AgreesWithDrawingBothWhole) {
    std::mt19937_64 random(20);
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        // Pictures one under the other, each up to its 1Ah, hundreds of rows
        // in all, some going back up a little or a long way.
        std::string a;
        for (int k = 0; k < 30; ++k) {
            const std::string picture = testing_support::generatePicture(seed * 30 + static_cast<std::uint64_t>(k));
            a += picture.substr(0, picture.find('\x1a'));
            if (random() % 8 == 0) a += "\x1b[" + std::to_string(random() % 120) + "A";
        }
        std::string b = a;
        switch (random() % 5) {
            case 0: break;
            case 1: b[random() % b.size()] = 'Q'; break;
            case 2: b.erase(random() % b.size(), 1 + random() % 3); break;
            case 3: b.insert(random() % b.size(), "\r\n"); break;
            case 4: b.insert(random() % b.size(), "\x1b[H"); break;
        }
        const std::size_t size = 1 + random() % 300;
        const int whole = wholeAnswer(a, b);
        ASSERT_EQ(compared(a, b, size), whole);
        // Parts of one size up to the first byte that differs are drawn
        // alike; the second's viewer stands where their bytes leave it.
        const auto firstDifferent = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first;
        const auto same = static_cast<std::size_t>(firstDifferent - a.begin());
        art::DrawnAlike alike{same / size, {}};
        art::takeBytes(alike.second, std::string_view(b).substr(0, alike.parts * size));
        ASSERT_EQ(art::firstDifferentRow(partsOf(a, size), partsOf(b, size), alike), whole);
    }
}

}  // namespace
