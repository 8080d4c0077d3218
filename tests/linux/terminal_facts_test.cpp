/*
 * Checks what the back end derives from a terminal type's name and the environment, and the glyph
 * tables built from that. The fixture's cases set or clear COLORTERM, LC_ALL or TERMINFO first and
 * call readTerminalFacts afterwards, since the result depends on what is set at that moment. The
 * facts are then compared directly, passed to appendAttributeChange, or passed to buildGlyphTable
 * for the terminal and text targets. The last two tests start from standardFacts and fill in the
 * codeset by hand, so they need no matching locale installed.
 */
#include "windows/console/linux/terminal_facts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/linux/padded_terminal.h"
#include "tests/support/temp_dir.h"
#include "windows/console/linux/glyph_encoding.h"
#include "windows/console/linux/sgr.h"

namespace {

using backend::ColourDepth;

// The environment a case reads its facts in, put back afterwards.
struct Environment : ::testing::Test {
    // LC_ALL outranks LANG and the other LC_ variables, so the codeset does not depend on the
    // machine's own locale. COLORTERM must go because it can raise the colour depth.
    void SetUp() override {
        ::unsetenv("COLORTERM");
        ::setenv("LC_ALL", "C.UTF-8", 1);
    }
    // Runs after a failed ASSERT too, so a locale or COLORTERM set by one case does not reach the
    // next test.
    void TearDown() override {
        ::unsetenv("COLORTERM");
        ::unsetenv("LC_ALL");
    }
};

TEST_F(Environment, EachTerminalTypeGetsItsOwnForms) {
    struct Case {
        const char* term;
        ColourDepth colours;
        std::string hideCursor;
        bool columnAbsolute;
        std::string enterLineDrawing;
    };
    // An unknown name is expected to get the same facts as xterm-256color. The two line-drawing
    // forms differ in kind: 0Eh shifts to a set prepared beforehand in G1, while ESC ( 0 loads the
    // graphics set into G0 directly.
    const Case cases[] = {
        {"vt100", ColourDepth::none, "", false, "\x0e"},
        {"linux", ColourDepth::eight, "\x1b[?25l\x1b[?1c", true, "\x0e"},
        {"xterm", ColourDepth::eight, "\x1b[?25l", true, "\x1b(0"},
        {"xterm-256color", ColourDepth::sixteen, "\x1b[?25l", true, "\x1b(0"},
        {"no-such-terminal-here", ColourDepth::sixteen, "\x1b[?25l", true, "\x1b(0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        const backend::TerminalFacts facts = backend::readTerminalFacts(c.term);
        EXPECT_EQ(facts.colours, c.colours);
        EXPECT_EQ(facts.hideCursor, c.hideCursor);
        EXPECT_EQ(facts.columnAbsolute, c.columnAbsolute);
        EXPECT_EQ(facts.enterLineDrawing, c.enterLineDrawing);
        EXPECT_EQ(facts.lineDrawing['q'], 'q') << "the horizontal line";
    }
}

TEST_F(Environment, PaddingIsLeftOut) {
    const backend::TerminalFacts facts = backend::readTerminalFacts("vt100");
    EXPECT_EQ(facts.exitLineDrawing, "\x0f");
    // ASCII goes into G0 and graphics into G1, which is what lets the single bytes 0Eh and 0Fh
    // switch between them.
    EXPECT_EQ(facts.enableLineDrawing, "\x1b(B\x1b)0");
    EXPECT_TRUE(facts.blink);
}

// rxvt and rxvt-unicode list blink, and show it as a bright background.
TEST_F(Environment, BlinkAsABrightBackgroundOnTheTerminalsKnownForIt) {
    // The vt100 is expected to have blink in the test above and still gives false here, so listing
    // blink is not enough to set this flag.
    const struct {
        const char* term;
        bool brightBackground;
    } cases[] = {{"rxvt-unicode-256color", true}, {"rxvt-unicode", true}, {"rxvt", true},
                 {"xterm-256color", false},       {"vt100", false},       {"dumb", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(backend::readTerminalFacts(c.term).blinkAsBrightBackground, c.brightBackground);
    }
}

// Padding in every form the database allows, also in the middle of a
// sequence, is gone from every sequence the run sends.
TEST_F(Environment, PaddingOfEveryFormIsLeftOutOfTheSequencesSent) {
    const testing_support::TempDir database;
    ASSERT_TRUE(padded_terminal::compile(database.path.string()));
    ::setenv("TERMINFO", database.path.c_str(), 1);
    // TERMINFO must still point at the private database during this call. An unknown name would
    // give sixteen colours, so the eight expected below shows that the entry was found.
    const backend::TerminalFacts facts = backend::readTerminalFacts(padded_terminal::name);
    ::unsetenv("TERMINFO");
    EXPECT_EQ(facts.colours, ColourDepth::eight);  // the private entry, not a standard one
    EXPECT_EQ(facts.hideCursor, "\x1b[?25l");
    EXPECT_EQ(facts.showCursor, "\x1b[?12l\x1b[?25h");
    EXPECT_EQ(facts.enableLineDrawing, "\x1b(B\x1b)0");
    EXPECT_EQ(facts.enterLineDrawing, "\x1b(0");
    EXPECT_EQ(facts.exitLineDrawing, "\x1b(B");
    EXPECT_TRUE(facts.blink);
    EXPECT_TRUE(facts.columnAbsolute);
    EXPECT_TRUE(facts.relativeMoves);
}

// The numbers of the SGR sequences in the bytes.
std::vector<int> parameters(const std::string& out) {
    // Any byte that is not a digit closes a number: "ESC[0;1m" gives 0 at the semicolon and 1 at
    // the m. In a second sequence the ESC and the bracket each add a 0, harmless to a caller that
    // looks for colour numbers. Without a bracket, npos + 1 wraps to 0 and the whole string is
    // read; an empty string gives no values.
    std::vector<int> values;
    int value = 0;
    for (const char c : out.substr(out.find('[') + 1)) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        } else {
            values.push_back(value);
            value = 0;
        }
    }
    return values;
}

// No attribute at all brings a colour, SGR 90-97 least of all, to a VT100.
TEST_F(Environment, AVt100GetsNoBrightColours) {
    const backend::TerminalFacts facts = backend::readTerminalFacts("vt100");
    for (int from = 0; from < 256; ++from) {
        for (int to = 0; to < 256; ++to) {
            std::string out;
            backend::appendAttributeChange(out, from != to, static_cast<console::Attribute>(from),
                                           static_cast<console::Attribute>(to), facts);
            // Refuses 30-49 and 90-107, the normal and bright colours of foreground and
            // background; 0, 1, 5 or 7 pass. ASSERT stops at the first bad pair of the 65,536. The
            // message drops the leading ESC so that it prints as text instead of acting on the
            // terminal.
            for (const int parameter : parameters(out))
                ASSERT_TRUE(parameter < 30 || (parameter > 49 && parameter < 90) || parameter > 107)
                    << from << " to " << to << ": " << out.substr(1);
        }
    }
}

TEST_F(Environment, TwentyFourBitOnlyWhenColortermSaysSo) {
    struct Case {
        const char* colorterm;  // nullptr: unset
        const char* term;
        ColourDepth expected;
    };
    // Only the two known words raise the depth, even for xterm with its eight colours; any other
    // value, empty included, leaves the type's own. A vt100 stays without colour whatever
    // COLORTERM says.
    const Case cases[] = {
        {"truecolor", "xterm-256color", ColourDepth::trueColour}, {"24bit", "xterm", ColourDepth::trueColour},
        {"yes", "xterm-256color", ColourDepth::sixteen},         {"", "xterm-256color", ColourDepth::sixteen},
        {nullptr, "xterm-256color", ColourDepth::sixteen},       {"truecolor", "vt100", ColourDepth::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorterm ? c.colorterm : "unset");
        // The variable must be removed for a null entry, as setenv takes no null value and the
        // previous case's value would otherwise remain.
        if (c.colorterm)
            ::setenv("COLORTERM", c.colorterm, 1);
        else
            ::unsetenv("COLORTERM");
        EXPECT_EQ(backend::readTerminalFacts(c.term).colours, c.expected) << c.term;
    }
}

TEST_F(Environment, TheCodesetComesFromTheLocale) {
    struct Case {
        const char* locale;
        bool utf8;
    };
    // The last name ends in UTF-8 but names no installed locale, so the spelling alone must not
    // count.
    const Case cases[] = {{"C.UTF-8", true}, {"C", false}, {"POSIX", false}, {"xx_NOWHERE.UTF-8", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(backend::readTerminalFacts("xterm").utf8, c.utf8);
    }
}

// In the C locale every glyph is plain ASCII that shows, never a control;
// frames and shades come from the line-drawing set, and text has look-alikes.
TEST_F(Environment, TheCLocaleSendsOnlyPrintableAscii) {
    ::setenv("LC_ALL", "C", 1);
    const backend::TerminalFacts facts = backend::readTerminalFacts("xterm");
    for (const backend::GlyphTarget target : {backend::GlyphTarget::terminal, backend::GlyphTarget::text}) {
        const backend::GlyphTable table = backend::buildGlyphTable(facts, target);
        for (std::size_t c = 0; c < table.size(); ++c) {
            SCOPED_TRACE(c);
            // An empty glyph would not advance the cursor, and the rest of the row would shift
            // left.
            ASSERT_GE(table[c].length, 1);
            for (const char byte : table[c].text()) {
                // Where char is signed, a byte such as E9h is negative, so it is compared as
                // unsigned.
                EXPECT_GE(static_cast<unsigned char>(byte), 0x20);
                EXPECT_LT(static_cast<unsigned char>(byte), 0x7F);
            }
        }
    }
    struct Case {
        std::uint8_t character;
        std::string terminal;
        bool lineDrawing;
        std::string text;
    };
    // Characters are code page 437 numbers. For the terminal, C9h becomes the letter l, which the
    // graphics set draws as a corner; as text it is a plus. ABh, the one-half sign, has no
    // look-alike and becomes a question mark.
    const Case cases[] = {
        {0xC9, "l", true, "+"}, {0xCD, "q", true, "="}, {0xB3, "x", true, "|"}, {0xB1, "a", true, "#"},
        {0xDB, "#", false, "#"},  // xterm's set has no solid block
        {0x82, "e", false, "e"}, {'A', "A", false, "A"}, {0x00, " ", false, " "}, {0x1B, "<", false, "<"},
        {0xAB, "?", false, "?"},
    };
    const backend::GlyphTable terminal = backend::buildGlyphTable(facts, backend::GlyphTarget::terminal);
    const backend::GlyphTable text = backend::buildGlyphTable(facts, backend::GlyphTarget::text);
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.character});
        EXPECT_EQ(terminal[c.character].text(), c.terminal);
        EXPECT_EQ(terminal[c.character].lineDrawing, c.lineDrawing);
        EXPECT_EQ(text[c.character].text(), c.text);
        EXPECT_FALSE(text[c.character].lineDrawing);
    }
}

// A Latin-1 locale shows its own letters; the C1 controls 80h-9Fh are never sent.
TEST(GlyphEncoding, Latin1HasItsLettersAndNoControls) {
    backend::TerminalFacts facts = backend::standardFacts();
    facts.utf8 = false;
    facts.codeset = "ISO-8859-1";
    const backend::GlyphTable table = backend::buildGlyphTable(facts, backend::GlyphTarget::text);
    EXPECT_EQ(table[0x82].text(), "\xE9");  // é
    EXPECT_EQ(table[0xE1].text(), "\xDF");  // ß
    EXPECT_EQ(table[0xFF].text(), "\xA0");  // the no-break space
    for (std::size_t c = 0; c < table.size(); ++c)
        for (const char byte : table[c].text()) {
            const auto b = static_cast<unsigned char>(byte);
            // A0h itself must pass, because character FFh maps to it.
            EXPECT_FALSE(b < 0x20 || (b >= 0x7F && b < 0xA0)) << "glyph " << c;
        }
}

// Windows-1252 puts letters where ISO 8859 has the C1 controls; a terminal
// in an 8-bit mode may still act on those bytes, so they are never sent.
TEST(GlyphEncoding, NoByteOfTheC1RangeEvenWhereACodesetHasALetterThere) {
    backend::TerminalFacts facts = backend::standardFacts();
    facts.utf8 = false;
    facts.codeset = "CP1252";
    const backend::GlyphTable table = backend::buildGlyphTable(facts, backend::GlyphTarget::text);
    EXPECT_EQ(table[0x9F].text(), "f") << "the florin is 83h in Windows-1252";
    // This letter lies outside 80h-9Fh and keeps its own byte, so the fallback to ASCII does not
    // spread to the whole codeset.
    EXPECT_EQ(table[0x82].text(), "\xE9");
}

}  // namespace
