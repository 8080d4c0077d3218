/*
 * Holds rewritten pictures to one yardstick: the grid that the input gives by the default rules.
 * The rewritten bytes are drawn again by each viewer convention and compared with that grid, so a
 * viewer that shows the input otherwise must still show the new form as drawn. Exact bytes are
 * pinned for small inputs, while seeded pictures are checked by their drawings alone.
 */
#include "art/portable.h"

#include <gtest/gtest.h>

#include <string>

#include "art/viewer.h"
#include "tests/art/picture_generator.h"

namespace {

using art::Convention;

const std::string esc = "\x1b[";
std::string xs(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

// The grid need not come from the same bytes: tests pass the input's drawing along with its
// rewritten form.
bool sameEverywhere(const std::string& bytes, const art::Grid& drawn) {
    for (const Convention convention : art::everyConvention)
        if (!art::displaySame(drawn, art::draw(bytes, convention))) return false;
    return true;
}

// Each way a viewer parts from the model, in its smallest form: the input
// shows otherwise by that viewer's rules, and its portable form shows as
// drawn by every viewer's. The forms are worked out by hand.
TEST(Portable, EachViewersQuirkHasAFormAllAgreeOn) {
    // parts names a convention whose drawing of the input must differ from the default one;
    // asDrawn means that no such difference is checked.
    struct Case {
        std::string name;
        std::string input;
        Convention parts;
        std::string portable;
    };
    // The space lands in column 1 of the next row whether or not the viewer has wrapped yet, which
    // leaves the cursor in column 2; one row up and 78 to the right is column 80, with no wrap
    // pending.
    const std::string leave = " " + esc + "1A" + esc + "78C";  // out of column 80 by the next row, and back
    // In "a move past column 80", the first move reaches column 71 and A leaves the cursor in 72;
    // 20 more would stop at 80, so the form moves 8. In "a tab", the cursor goes from column 2 to
    // the stop at 9, hence 7.
    const Case cases[] = {
        {"a full row ended by CR LF", xs(80) + "\r\nA", Convention::immediateWrap,
         xs(80) + leave + esc + "79D\r\nA"},
        {"LF after a glyph in column 80", xs(80) + "\nA", Convention::tmux,
         xs(80) + leave + esc + "79D\n" + esc + "79CA"},
        {"LF away from column 1", "AB\nC", Convention::immediateWrap, "AB" + esc + "2D\n" + esc + "2CC"},
        {"CR alone", "AB\rC", Convention::immediateWrap, "AB" + esc + "2D\rC"},
        {"ESC[nD after column 80", xs(80) + esc + "79DA", Convention::tmux, xs(80) + leave + esc + "79DA"},
        {"ESC[A after column 80", "y\r\n" + xs(80) + esc + "AA", Convention::immediateWrap,
         "y" + esc + "1D\r\n" + xs(80) + leave + esc + "1AA"},
        {"ESC[u after a colour change", esc + "s" + esc + "31m" + esc + "uX", Convention::xterm,
         esc + "s" + esc + "31m" + esc + "u" + esc + "0;31;40mX"},
        {"ESC[s after column 80, then ESC[u", xs(80) + esc + "s" + esc + "5;1H" + esc + "uA", Convention::xterm,
         xs(80) + leave + esc + "sx" + esc + "5;1H" + esc + "uA"},
        {"ESC[K after column 80", xs(80) + esc + "KA", Convention::xterm, xs(80) + leave + " A"},
        {"ESC[K, which libansilove skips", "ABC" + esc + "3D" + esc + "K", Convention::immediateWrap,
         "ABC" + esc + "3D" + std::string(80, ' ') + leave + esc + "79D"},
        {"ESC[m, which libansilove takes for no change", esc + "31mA" + esc + "mB", Convention::immediateWrap,
         esc + "31mA" + esc + "0;37;40mB"},
        {"ESC[2J in a background colour", esc + "44mA" + esc + "2JB", Convention::asDrawn,
         esc + "44mA" + esc + "0;37;40m" + esc + "2J" + esc + "H" + esc + "0;37;44mB"},
        {"ESC[2J leaves the cursor in a terminal", "AB" + esc + "2JC", Convention::xterm,
         "AB" + esc + "2J" + esc + "HC"},
        {"a move past column 80", esc + "70CA" + esc + "20CB", Convention::asDrawn, esc + "70CA" + esc + "8CB"},
        {"a tab", "A\tB", Convention::asDrawn, "A" + esc + "7CB"},
        {"reverse with bright", esc + "1;7;31mA", Convention::asDrawn, esc + "0;1;30;41mA"},
        {"a sequence the model skips", esc + "?7lA" + esc + "1JB", Convention::asDrawn, "AB"},
        {"a control inside a sequence, which terminals act on and read past", "X" + esc + "3\n\r'{Z",
         Convention::xterm, "X" + esc + "1D\n" + esc + "1C" + esc + "1D\r'{Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ": " + testing::PrintToString(c.input));
        const art::Grid drawn = art::draw(c.input);
        if (c.parts != Convention::asDrawn) {
            EXPECT_FALSE(art::displaySame(drawn, art::draw(c.input, c.parts)));
        }
        EXPECT_EQ(art::portableForm(c.input), c.portable);
        // This draws the form from the table, not the function's result, so a wrong entry in the
        // table fails as well.
        EXPECT_TRUE(sameEverywhere(c.portable, drawn));
    }
}

TEST(Portable, KeepsWhatAllAgreeOnAsItIs) {
    const std::string inputs[] = {
        xs(80) + xs(80),
        esc + "1;33;44m" + xs(40) + esc + "0m" + esc + "10C" + "y" + esc + "3;5H" + "z" + esc + "sq" + esc + "u",
        "AB" + esc + "2D\r\n\x1a" + "SAUCE00\r\nAB\n" + esc + "7m",  // after 1Ah, bytes as they are
    };
    for (const std::string& input : inputs) EXPECT_EQ(art::portableForm(input), input) << testing::PrintToString(input);
}

// Whatever the picture, its portable form and its drawing show as drawn by
// every viewer's rules.
TEST(Portable, AnyPictureAndItsDrawingShowAsDrawnEverywhere) {
    int differentSomewhere = 0;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        const std::string input = testing_support::generatePicture(seed);
        SCOPED_TRACE(testing::PrintToString(input));
        const art::Grid drawn = art::draw(input);
        if (!sameEverywhere(input, drawn)) ++differentSomewhere;
        ASSERT_TRUE(sameEverywhere(art::portableForm(input), drawn));
        ASSERT_TRUE(sameEverywhere(art::portableDrawing(drawn), drawn));
    }
    // More than half of the seeds must give a picture that some viewer shows otherwise; without
    // this, the loop could pass on pictures that need no rewriting.
    EXPECT_GT(differentSomewhere, 1000);
}

TEST(Portable, TheDrawingPutsEachRowInPlaceAndSkipsBlankOnes) {
    // Row 2 is blank and gets no bytes. In row 3 the leading space stays because its background is
    // coloured, while the three spaces after the colour reset are dropped.
    EXPECT_EQ(art::portableDrawing(art::draw("AB\r\n\r\n" + esc + "44m C" + esc + "0m   \r\n")),
              esc + "1;1HAB" + esc + "3;1H" + esc + "0;37;44m C");
    EXPECT_EQ(art::portableDrawing(art::draw("\r\n   \r\n")), "");
}

}  // namespace
