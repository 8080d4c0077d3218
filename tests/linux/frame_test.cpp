/*
 * Checks the bytes that bring a terminal from what it shows to what the console cells hold. The
 * view remembers what the terminal was last sent, so each frame depends on the calls before it: a
 * clear first, then frames, then the cursor put in its place. The first tests compare these bytes
 * with exact strings; the replay test also feeds them to an emulated terminal and compares every
 * cell. Encoder, view and emulator must therefore start from the same blank screen.
 */
#include "windows/console/linux/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "terminal_emulator.h"

// Macros, because the compiler can join them with neighbouring string literals.
#define CSI "\x1b["
#define HIDE CSI "?25l"
// The leading 0 resets every attribute, so the result does not depend on what was set before.
#define GREY_ON_BLACK CSI "0;37;40m"

namespace {

using backend::TerminalSize;
using console::ScreenCell;

constexpr TerminalSize fullSize{25, 80};
// The low four bits hold the foreground, the next three the background and the top bit blinking:
// 0x1E is yellow on blue, 0x8E blinking yellow on black.
constexpr console::Attribute grey = 0x07;
constexpr console::Attribute yellow = 0x0E;

// Rows and columns count from 1, and the text holds code page bytes, not UTF-8.
struct Text {
    int row;
    int column;
    const char* text;
    console::Attribute attribute;
};

// Row 7, column 20 is index 6 x 80 + 19 = 499. Nothing wraps or clips: text that passes column 80
// runs on into the next row.
void put(ScreenCell* cells, const Text& t) {
    int column = t.column;
    for (const char* c = t.text; *c; ++c)
        cells[(t.row - 1) * console::screenColumns + column++ - 1] = {static_cast<std::uint8_t>(*c), t.attribute};
}

// The terminal just cleared in grey on black, console cells to match, and an
// emulated terminal that has seen every byte sent.
struct FrameTest : ::testing::Test {
    backend::Encoding encoding = backend::makeEncoding(backend::standardFacts());
    // Every encode call updates the view, so a test must draw its frames in order.
    backend::TerminalView view{};
    ScreenCell cells[console::screenCellCount];
    std::string cleared;

    // The cells get the same grey blanks the clear left in the view, so the first frame sends only
    // what a test puts there.
    void SetUp() override {
        backend::encodeClear(cleared, view, grey, encoding);
        std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', grey});
    }

    // This member hides the free function of the same name, hence the leading colons in the call.
    void put(int row, int column, const char* text, console::Attribute attribute) {
        ::put(cells, {row, column, text, attribute});
    }

    // Starts from an empty string, so the result is what this frame alone adds.
    std::string frame(int row, int column, TerminalSize size = fullSize) {
        std::string out;
        backend::encodeFrame(out, view, cells, row, column, size, encoding);
        return out;
    }

    // The end of the run: the cursor put in its place, hidden or not.
    std::string cursor(int row, int column, TerminalSize size = fullSize) {
        std::string out;
        backend::encodeCursor(out, view, row, column, size, encoding);
        return out;
    }
};

// Terminals commonly fill erased cells with the current background, so erasing first would leave
// the old colour.
TEST_F(FrameTest, ClearSetsTheColourBeforeErasing) { EXPECT_EQ(cleared, GREY_ON_BLACK CSI "H" CSI "2J"); }

TEST_F(FrameTest, ClearInAnotherColourChangesOnlyWhatDiffers) {
    std::string out;
    backend::encodeClear(out, view, 0x17, encoding);
    // 0x17 keeps the grey foreground, so only the background is sent.
    EXPECT_EQ(out, CSI "44m" CSI "H" CSI "2J");
    std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', 0x17});
    EXPECT_EQ(frame(1, 1), "") << "the view holds the blanks of the new colour";
}

// Text that ends at the cursor, as console output does, keeps the cursor in sight.
TEST_F(FrameTest, FirstFrameAfterClearSendsOnlyTheText) {
    put(7, 20, "LINES", yellow);
    // The five letters end at column 24, which leaves the cursor at 25 where it belongs: no
    // closing move, and no need to hide it.
    EXPECT_EQ(frame(7, 25), CSI "7;20H" CSI "93mLINES");
}

TEST_F(FrameTest, NothingChangedSendsNothing) {
    put(3, 3, "abc", grey);
    frame(3, 6);
    EXPECT_EQ(frame(3, 6), "");
}

// Three blanks in the current colour are shorter than CSI 3 C; eight are not.
TEST_F(FrameTest, OnlyTheCursorMoved) {
    EXPECT_EQ(frame(5, 6), CSI "5;6H");
    EXPECT_EQ(frame(5, 9), "   ");
    EXPECT_EQ(frame(5, 17), CSI "8C");
}

// Back three, the cell, and the two cells after it written again: shorter than a move.
TEST_F(FrameTest, ASingleChangedCell) {
    put(7, 20, "LINES", yellow);
    frame(7, 25);
    put(7, 22, "X", yellow);
    EXPECT_EQ(frame(7, 25), "\b\b\bXES");
}

TEST_F(FrameTest, OneCountUpdateIsTheDigitAfterABackspace) {
    put(7, 20, "LINES INPUT:    1", yellow);
    frame(7, 37);
    put(7, 36, "2", yellow);
    // The digit is at column 36 and the cursor at 37, so one backspace reaches it and writing it
    // brings the cursor back.
    EXPECT_EQ(frame(7, 37), "\b2");
}

TEST_F(FrameTest, ShortestMovesBetweenRuns) {
    put(3, 5, "ab", grey);
    put(3, 10, "cd", grey);
    put(4, 1, "e", grey);
    // After "ab" the cursor is at column 7, and three blanks reach column 10 in one byte less than
    // a counted move. Line feed and carriage return then reach row 4, column 1 in two bytes, where
    // CUP would take four.
    EXPECT_EQ(frame(4, 2), HIDE CSI "3;5Hab   cd\n\re");
}

// The clear left the cursor at home, so the first run needs no move.
TEST_F(FrameTest, ColoursChangeOnlyWhereNeeded) {
    put(1, 1, "a", yellow);
    put(1, 2, "b", yellow | 0x80);
    put(1, 3, "c", yellow);
    put(1, 4, "d", 0x1E);
    // Blinking goes on with 5 and off with 25, leaving the colour alone; the last cell differs
    // only in its background.
    EXPECT_EQ(frame(1, 5), CSI "93ma" CSI "5mb" CSI "25mc" CSI "44md");
}

TEST_F(FrameTest, GlyphsNotControlCodes) {
    // Sent as they are, 1Bh would begin an escape sequence and 0Dh would return the cursor; as
    // cells they are an arrow and a note.
    put(2, 1, "\x1b\x0d\xc9", grey);
    EXPECT_EQ(frame(2, 4), "\n←♪╔");
}

TEST_F(FrameTest, TwentyFourBitColours) {
    backend::TerminalFacts facts = backend::standardFacts();
    facts.colours = backend::ColourDepth::trueColour;
    encoding = backend::makeEncoding(facts);
    put(1, 1, "a", 0x06);
    // Only the foreground differs from the grey of the clear, so no background is sent, even
    // though the encoding has changed since.
    EXPECT_EQ(frame(1, 2), CSI "38;2;170;85;0ma");
}

TEST_F(FrameTest, AfterTheRightMarginTheCursorIsUnknown) {
    put(2, 80, "z", grey);
    EXPECT_EQ(frame(2, 5), HIDE "\n" CSI "79Cz");
    // After a write in the last column, terminals differ on where the cursor stands, so only an
    // absolute move will do.
    EXPECT_EQ(cursor(2, 5), CSI "2;5H");
}

TEST_F(FrameTest, ASmallTerminalGetsOnlyTheCellsThatFit) {
    put(5, 39, "abc", grey);  // column 41 lies beyond the terminal
    put(11, 1, "d", grey);    // so does row 11
    EXPECT_EQ(frame(20, 70, {10, 40}), HIDE CSI "5;39Hab");
    // The wanted place is held to the terminal's last row and column. The "b" filled column 40,
    // the margin here, so the move is absolute.
    EXPECT_EQ(cursor(20, 70, {10, 40}), CSI "10;40H");
}

TEST_F(FrameTest, AForgottenViewRedrawsEverythingThatFits) {
    put(2, 2, "x", yellow);
    backend::forgetView(view);
    // Nothing is known any more, so all 12 cells are sent, blanks included, and the colour in
    // full. Each row ends at the margin, which is why the next begins with an absolute move.
    EXPECT_EQ(frame(1, 1, {3, 4}),
              HIDE CSI "H" GREY_ON_BLACK "    " CSI "2H" " " CSI "93mx" CSI "37m  " CSI "3H" "    ");
    EXPECT_EQ(cursor(1, 1, {3, 4}), CSI "H");
}

TEST_F(FrameTest, OnAWiderTerminalColumn80IsNoMargin) {
    put(2, 80, "z", grey);
    EXPECT_EQ(frame(2, 5, {30, 100}), HIDE "\n" CSI "79Cz");
    // Column 81 exists here, so the cursor is known to stand there and a move within the row is
    // enough.
    EXPECT_EQ(cursor(2, 5, {30, 100}), CSI "5G");
}

// Hidden, the cursor stays where drawing left it until the run ends.
TEST_F(FrameTest, TheCursorIsHiddenOnceForTheRun) {
    put(10, 10, "window", grey);
    EXPECT_EQ(frame(2, 1), HIDE CSI "10;10Hwindow");
    put(11, 10, "more", grey);
    // "window" ends before column 16; the line feed keeps that column and six back gives 10. HIDE
    // is not sent again.
    EXPECT_EQ(frame(2, 1), "\n" CSI "6Dmore");
    EXPECT_EQ(cursor(2, 1), CSI "2H");
    backend::forgetView(view);
    EXPECT_EQ(frame(2, 1).substr(0, 6), HIDE) << "after a redraw request the terminal may show it again";
}

// --- replayed through the emulated terminal ------------------------------------

enum class Terminal { standard, vt100Like, eightColours, latin1, cLocale, lineFeedReturns };

// Each terminal is the standard one with a few facts changed, so a case differs only in what its
// name says.
backend::TerminalFacts factsOf(Terminal terminal) {
    backend::TerminalFacts facts = backend::standardFacts();
    switch (terminal) {
        case Terminal::standard: break;
        case Terminal::vt100Like:
            facts.colours = backend::ColourDepth::none;
            // Relative moves stay available, so far columns are still reached without CHA.
            facts.columnAbsolute = facts.rowAbsolute = false;
            facts.hideCursor = facts.showCursor = "";
            break;
        case Terminal::eightColours: facts.colours = backend::ColourDepth::eight; break;
        case Terminal::latin1:
            facts.utf8 = false;
            facts.codeset = "ISO-8859-1";
            break;
        case Terminal::cLocale:
            facts.utf8 = false;
            facts.codeset = "ANSI_X3.4-1968";
            break;
        case Terminal::lineFeedReturns: facts.lineFeedReturns = true; break;
    }
    return facts;
}

// The list for the first screen must not be empty, because its first entry places the cursor.
struct ReplayCase {
    const char* name;
    Terminal terminal;
    std::vector<Text> before;
    std::vector<Text> after;
    int cursorRow;
    int cursorColumn;
    std::string expected;  // the bytes of the second frame and the cursor put in place
};

// Each case draws a first screen with the cursor after its first cell, then
// the second; the bytes of the second must be exactly the expected ones, and
// the emulated terminal must show every cell of the second screen.
TEST(FrameReplay, EveryCellArrivesWithTheShortestBytes) {
    // In the first case the cursor stands at column 11, so a backspace reaches column 10 before
    // the colour and four letters. In the second, writing "bcd" again takes three bytes where a
    // move of three columns takes four. In the third, passing the yellow cell costs three bytes,
    // less than changing the colour twice.
    const ReplayCase cases[] = {
        {"colour only changes", Terminal::standard, {{5, 10, "same", grey}}, {{5, 10, "same", yellow}}, 5, 14,
         "\b" CSI "93msame"},
        {"one column short would show", Terminal::standard, {{5, 10, "abcdef", grey}}, {{5, 10, "abcdXf", grey}},
         5, 16, "bcdXf"},
        {"a cell of another colour is passed over, not written again", Terminal::standard,
         {{5, 10, "a", grey}, {5, 11, "X", yellow}, {5, 12, "b", grey}},
         {{5, 10, "c", grey}, {5, 11, "X", yellow}, {5, 12, "d", grey}}, 5, 13, "\bc" CSI "Cd"},
        {"carriage return", Terminal::standard, {{9, 70, "x", grey}}, {{9, 70, "x", grey}, {9, 1, "y", grey}}, 9,
         2, "\ry"},
        {"up one row keeps the column", Terminal::standard, {{9, 5, "x", grey}}, {{9, 5, "x", grey}, {8, 6, "y", grey}},
         8, 7, "\x1bMy"},
        {"down and back", Terminal::standard, {{3, 60, "x", grey}}, {{3, 60, "x", grey}, {4, 50, "y", grey}}, 4, 51,
         "\n" CSI "11Dy"},
        {"8 colours: bright as bold", Terminal::eightColours, {{2, 1, "ab", grey}}, {{2, 1, "ab", 0x0C}}, 2, 3,
         "\r" CSI "1;31mab"},
        {"8 colours: bold cleared", Terminal::eightColours, {{2, 1, "ab", 0x0E}}, {{2, 1, "ab", 0x06}}, 2, 3,
         "\r" CSI "22mab"},
        {"no colours, no CHA: relative moves", Terminal::vt100Like, {{2, 1, "ab", grey}},
         {{2, 1, "ab", grey}, {2, 70, "c", 0x0F}}, 2, 71, CSI "68C" CSI "1mc"},
        {"LF returns to column 1", Terminal::lineFeedReturns, {{2, 1, "ab", grey}},
         {{2, 1, "ab", grey}, {3, 1, "c", grey}}, 3, 2, "\nc"},
        {"Latin-1: frames in the line-drawing set", Terminal::latin1, {{1, 1, "a", grey}},
         {{1, 1, "a", grey}, {4, 1, "\xC9\xCD\xBB\x82", grey}}, 4, 5, CSI "4H\x1b(0lqk\x1b(B\xE9"},
        {"C locale: a blank inside a frame row stays in the line-drawing set", Terminal::cLocale, {{1, 1, "a", grey}},
         {{1, 1, "a", grey}, {2, 1, "\xBA  \xBA\xC4 \xFF \xC4" "x", grey}}, 2, 11, "\n\r\x1b(0x  xq   q\x1b(Bx"},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const backend::Encoding encoding = backend::makeEncoding(factsOf(c.terminal));
        emulator::Terminal terminal(encoding.facts);
        backend::TerminalView view{};
        ScreenCell cells[console::screenCellCount];
        std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', grey});
        std::string out;
        backend::encodeClear(out, view, grey, encoding);
        for (const Text& t : c.before) put(cells, t);
        backend::encodeFrame(out, view, cells, c.before[0].row, c.before[0].column + 1, fullSize, encoding);
        backend::encodeCursor(out, view, c.before[0].row, c.before[0].column + 1, fullSize, encoding);
        // The emulator takes in the clear and the first screen, so it matches the view before the
        // measured bytes are made.
        terminal.feed(out);
        // Starting from blanks again means that text missing from the second screen would have to
        // be erased.
        std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', grey});
        for (const Text& t : c.after) put(cells, t);
        // Without this the first screen's bytes would be compared, and fed, a second time.
        out.clear();
        backend::encodeFrame(out, view, cells, c.cursorRow, c.cursorColumn, fullSize, encoding);
        backend::encodeCursor(out, view, c.cursorRow, c.cursorColumn, fullSize, encoding);
        EXPECT_EQ(out, c.expected);
        terminal.feed(out);
        // A sequence the emulator does not understand fails here; the first one is read only on
        // failure, when the list has an entry.
        EXPECT_TRUE(terminal.unknown.empty()) << terminal.unknown.front();
        EXPECT_EQ(terminal.row, c.cursorRow);
        EXPECT_EQ(terminal.column, c.cursorColumn);
        for (int index = 0; index < console::screenCellCount; ++index) {
            const emulator::Cell& shown = terminal.cells[static_cast<std::size_t>(index)];
            const backend::EncodedGlyph& glyph = encoding.glyphs[cells[index].character];
            ASSERT_EQ(shown.glyph, glyph.text()) << "cell " << index;
            // A blank looks the same in either set.
            if (!backend::showsAsSpace(glyph)) {
                ASSERT_EQ(shown.lineDrawing, glyph.lineDrawing) << "cell " << index;
            }
            // The comparison goes through the terminal's facts, since a terminal without colours
            // cannot show every attribute apart.
            ASSERT_EQ(shown.shown, emulator::visible(cells[index].attribute, encoding.facts)) << "cell " << index;
        }
    }
}

}  // namespace
