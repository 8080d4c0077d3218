#include "art/grid.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "art/viewer.h"

namespace {

// A picture takes cells for what it draws, not for how far its cursor goes.
TEST(Grid, HoldsOnlyWhatIsDrawn) {
    const struct {
        const char* name;
        std::string bytes;
        int rows;
        std::size_t mostCells;
    } cases[] = {
        {"nothing drawn", "", 0, 0},
        {"a cursor move to the last row", "\x1b[65535;1HX\r\nY\r\n", art::rowLimit, 1},
        {"far moves up and down", "\x1b[60000;40HA\x1b[3;1HB\x1b[30000;80HC", 60000, 3},
        {"only line ends: no row is drawn", std::string(1000, '\n'), 0, 0},
        {"one cell a row on a diagonal", [] {
             std::string s;
             for (int k = 0; k < 2000; ++k) s += "X\n";
             return s;
         }(), 2000, 2000},
        {"full rows", std::string(800, 'x'), 10, 800},
        {"an erase to the end of the row", "\x1b[500;71H\x1b[K", 500, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const art::Grid grid = art::draw(c.bytes);
        EXPECT_EQ(grid.rows(), c.rows);
        EXPECT_LE(grid.cellsHeld(), c.mostCells);
    }
}

TEST(Grid, AClearGivesEverythingBack) {
    const art::Grid grid = art::draw(std::string(8000, 'x') + "\x1b[2J" + "\x1b[9;9HZ");
    EXPECT_EQ(grid.rows(), 9);
    EXPECT_EQ(grid.cellsHeld(), 1u);
    EXPECT_EQ(grid.at(9, 9).character, 'Z');
    EXPECT_EQ(grid.at(1, 1), art::blankCell);
}

// Cells drawn anywhere, in any order, read back as a plain 80-column picture
// of the same draws would, however the rows grew, moved and were packed.
TEST(Grid, ReadsBackAsAFullPictureWould) {
    std::mt19937 random(20);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const int rows = 200 + static_cast<int>(random() % 100);
        std::vector<console::ScreenCell> full(static_cast<std::size_t>(rows) * art::columns, art::blankCell);
        art::Grid grid;
        for (int k = 0; k < 20000; ++k) {
            const int row = 1 + static_cast<int>(random() % static_cast<unsigned>(rows));
            const int column = 1 + static_cast<int>(random() % art::columns);
            const console::ScreenCell cell{static_cast<std::uint8_t>('a' + random() % 26),
                                           static_cast<console::Attribute>(random() % 256)};
            grid.cell(row, column) = cell;
            full[static_cast<std::size_t>((row - 1) * art::columns + column - 1)] = cell;
        }
        // A copy reads back the same, its cells packed.
        art::Grid copy;
        copy = grid;
        EXPECT_LE(copy.cellsHeld(), grid.cellsHeld());
        std::vector<console::ScreenCell> copied(art::columns);
        for (int row = 1; row <= rows; ++row) {
            grid.copyRow(row, copied.data());
            for (int column = 1; column <= art::columns; ++column) {
                const console::ScreenCell expected = full[static_cast<std::size_t>((row - 1) * art::columns + column - 1)];
                ASSERT_EQ(grid.at(row, column), expected) << row << "," << column;
                ASSERT_EQ(copied[static_cast<std::size_t>(column - 1)], expected) << row << "," << column;
                ASSERT_EQ(copy.at(row, column), expected) << row << "," << column;
            }
        }
        // Rows drawn out of order moved often; what they left behind was
        // packed again, so the grid holds little more than a full picture.
        EXPECT_LE(grid.cellsHeld(), 4 * full.size());
    }
}

TEST(Grid, DisplaySameIgnoresBlankRowsBelow) {
    EXPECT_TRUE(art::displaySame(art::draw("ab\r\n\r\n\r\n"), art::draw("ab")));
    EXPECT_TRUE(art::displaySame(art::draw("ab\x1b[9000;1H "), art::draw("ab")));
    EXPECT_FALSE(art::displaySame(art::draw("ab\x1b[9000;1Hc"), art::draw("ab")));
    EXPECT_FALSE(art::displaySame(art::draw("ab"), art::draw("ab\x1b[9000;1Hc")));
    EXPECT_FALSE(art::displaySame(art::draw("ab"), art::draw("a")));
    // Rows drawn over other columns compare by what they show: blanks drawn
    // are blanks.
    EXPECT_TRUE(art::displaySame(art::draw("ab  "), art::draw("ab")));
    EXPECT_TRUE(art::displaySame(art::draw("\x1b[5C x"), art::draw("\x1b[6Cx")));
    EXPECT_FALSE(art::displaySame(art::draw("\x1b[5C x"), art::draw("\x1b[6Cy")));
    EXPECT_FALSE(art::displaySame(art::draw("ab\x1b[31m "), art::draw("ab")));
    EXPECT_FALSE(art::displaySame(art::draw("ab"), art::draw("ac")));
    EXPECT_FALSE(art::displaySame(art::draw("ab"), art::draw("\x1b[1mab")));
}

}  // namespace
