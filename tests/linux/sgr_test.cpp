/*
 * Feeds pairs of PC text attributes to appendAttributeChange and compares the text it appends,
 * byte for byte, with the escape sequence expected. Two of the tests hand their tables to
 * expectChanges; the palette and no-blink tests make the calls themselves. What the terminal can
 * do travels in a TerminalFacts argument, so nothing set in one test has to be undone for the
 * next.
 */
#include "windows/console/linux/sgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// A macro joins the string literal beside it at compile time, so CSI "93m" is one literal; a named
// constant could not be written that way.
#define CSI "\x1b["

namespace {

using backend::ColourDepth;

// The other facts stay standard, blink among them, which the rows that expect SGR 5 depend on.
backend::TerminalFacts factsWith(ColourDepth depth) {
    backend::TerminalFacts facts = backend::standardFacts();
    facts.colours = depth;
    return facts;
}

// One change of attribute: from what the terminal shows (when known) to the
// next cell's, on a terminal of that depth.
struct Change {
    const char* name;
    // When false, the expected text starts with a reset, 0, and then names every colour the depth
    // allows, because nothing on the screen can be relied on. Such rows give 0 as their from.
    bool known;
    console::Attribute from;
    console::Attribute to;
    ColourDepth depth;
    std::string expected;
};

// The array is taken by reference so that its length is deduced and a table can grow freely. The
// flag holds for the whole table, so rows for the two ways of showing blink need separate tables.
template <std::size_t count>
void expectChanges(const Change (&cases)[count], bool blinkAsBrightBackground) {
    for (const Change& c : cases) {
        backend::TerminalFacts facts = factsWith(c.depth);
        facts.blinkAsBrightBackground = blinkAsBrightBackground;
        // Starts empty for each row, since the function appends to what is already there.
        std::string out;
        backend::appendAttributeChange(out, c.known, c.from, c.to, facts);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(Sgr, SendsOnlyWhatChanged) {
    // The low four bits of an attribute are the foreground, with 8 as its bright bit; bits 4 to 6
    // are the background and bit 7 is blink. PC colours count blue as 1 and red as 4, SGR the
    // other way round, so 0x0E, bright 6, becomes 93 and the background of 0x17 becomes 44. With
    // eight colours, bright is bold instead: 1 turns it on and 22 off, so 0x0E to 0x06 needs only
    // 22.
    const Change cases[] = {
        {"unknown: full reset", false, 0, 0x07, ColourDepth::sixteen, CSI "0;37;40m"},
        {"unchanged", true, 0x07, 0x07, ColourDepth::sixteen, ""},
        {"foreground only", true, 0x07, 0x0E, ColourDepth::sixteen, CSI "93m"},
        {"background only", true, 0x07, 0x17, ColourDepth::sixteen, CSI "44m"},
        {"both", true, 0x07, 0x1F, ColourDepth::sixteen, CSI "97;44m"},
        {"PC red is terminal red", true, 0x07, 0x04, ColourDepth::sixteen, CSI "31m"},
        {"PC blue", true, 0x07, 0x01, ColourDepth::sixteen, CSI "34m"},
        {"PC cyan", true, 0x07, 0x03, ColourDepth::sixteen, CSI "36m"},
        {"PC brown", true, 0x07, 0x06, ColourDepth::sixteen, CSI "33m"},
        {"dark grey is bright black", true, 0x07, 0x08, ColourDepth::sixteen, CSI "90m"},
        {"light red", true, 0x07, 0x0C, ColourDepth::sixteen, CSI "91m"},
        {"red background", true, 0x07, 0x47, ColourDepth::sixteen, CSI "41m"},
        {"brown background", true, 0x07, 0x67, ColourDepth::sixteen, CSI "43m"},
        {"blink set adds 5", true, 0x07, 0x87, ColourDepth::sixteen, CSI "5m"},
        {"blink kept", true, 0x99, 0x9E, ColourDepth::sixteen, CSI "93m"},
        {"blink cleared: steady again", true, 0x87, 0x07, ColourDepth::sixteen, CSI "25m"},
        {"blink cleared and colours changed", true, 0xCC, 0x1E, ColourDepth::sixteen, CSI "93;44;25m"},
        {"unknown and blinking", false, 0, 0x99, ColourDepth::sixteen, CSI "0;94;44;5m"},
        {"24-bit: full reset", false, 0, 0x07, ColourDepth::trueColour, CSI "0;38;2;170;170;170;48;2;0;0;0m"},
        {"24-bit: brown is not dark yellow", true, 0x07, 0x06, ColourDepth::trueColour, CSI "38;2;170;85;0m"},
        {"24-bit: yellow", true, 0x07, 0x0E, ColourDepth::trueColour, CSI "38;2;255;255;85m"},
        {"24-bit: blue background", true, 0x07, 0x17, ColourDepth::trueColour, CSI "48;2;0;0;170m"},
        {"8: unknown and bright", false, 0, 0x1E, ColourDepth::eight, CSI "0;1;33;44m"},
        {"8: dark grey is bold black", true, 0x07, 0x08, ColourDepth::eight, CSI "1;30m"},
        {"8: bright to bright changes colour only", true, 0x0E, 0x0C, ColourDepth::eight, CSI "31m"},
        {"8: bold off keeps the colour", true, 0x0E, 0x06, ColourDepth::eight, CSI "22m"},
        {"none: no colour at all", true, 0x07, 0x14, ColourDepth::none, ""},
        {"none: bright as bold, blink", false, 0, 0x9F, ColourDepth::none, CSI "0;1;5m"},
    };
    expectChanges(cases, false);
}

// The PC palette's published values: each of red, green and blue is AAh when
// its bit is set, plus 55h for the bright half, and brown's green is 55h.
TEST(Sgr, TwentyFourBitGivesEveryColourOfThePcPalette) {
    struct Case {
        int colour;
        const char* rgb;
    };
    const Case cases[] = {
        {0, "0;0;0"},      {1, "0;0;170"},     {2, "0;170;0"},     {3, "0;170;170"},
        {4, "170;0;0"},    {5, "170;0;170"},   {6, "170;85;0"},    {7, "170;170;170"},
        {8, "85;85;85"},   {9, "85;85;255"},   {10, "85;255;85"},  {11, "85;255;255"},
        {12, "255;85;85"}, {13, "255;85;255"}, {14, "255;255;85"}, {15, "255;255;255"},
    };
    for (const Case& c : cases) {
        std::string foreground;
        // From white on grey, so that every colour is a change.
        const auto from = static_cast<console::Attribute>(c.colour == 15 ? 0x70 : 0x7F);
        // Both attributes have background 7, so only the foreground part may be sent. White starts
        // from 0x70 because going from 0x7F to 0x7F would send nothing.
        backend::appendAttributeChange(foreground, true, from, static_cast<console::Attribute>(0x70 | c.colour),
                                       factsWith(ColourDepth::trueColour));
        EXPECT_EQ(foreground, CSI "38;2;" + std::string(c.rgb) + "m") << "foreground " << c.colour;
        // From 8 up, the shift would reach bit 7, which is blink and not a brighter background.
        if (c.colour > 7) continue;  // the background has the dark half only
        std::string background;
        // The start is unknown here, so the whole state is spelled out: brown, 6, makes 0x6F,
        // white on 170;85;0.
        backend::appendAttributeChange(background, false, 0, static_cast<console::Attribute>(c.colour << 4 | 0x0F),
                                       factsWith(ColourDepth::trueColour));
        EXPECT_EQ(background, CSI "0;38;2;255;255;255;48;2;" + std::string(c.rgb) + "m") << "background " << c.colour;
    }
}

// A terminal without blink gets the colours and never SGR 5 or 25.
TEST(Sgr, NoBlinkWhereTheTerminalHasNone) {
    backend::TerminalFacts facts = backend::standardFacts();
    facts.blink = false;
    struct Case {
        bool known;
        console::Attribute from;
        console::Attribute to;
        std::string expected;
    };
    // The first two rows differ in bit 7 alone, so without blink nothing is left to send. The
    // third still gets its reset and colours, yellow on blue, but no 5.
    const Case cases[] = {
        {true, 0x07, 0x87, ""},
        {true, 0x87, 0x07, ""},
        {false, 0, 0x9E, CSI "0;93;44m"},
    };
    for (const Case& c : cases) {
        std::string out;
        backend::appendAttributeChange(out, c.known, c.from, c.to, facts);
        EXPECT_EQ(out, c.expected) << int{c.from} << " to " << int{c.to};
    }
}

// A terminal that shows blink as a bright background gets that background
// itself, never SGR 5, except where it is the cell's foreground: the frames
// (light blue on blue, light red on red, blinking) keep their own background
// and stay visible on their fill.
TEST(Sgr, BlinkAsTheBrightBackgroundTheTerminalShows) {
    // A bright background is 100 plus the SGR colour: 0x9E has blue behind it, so 44 becomes 104,
    // and 0x87 has black, so 100. In 0x99 the brightened background would be 9, the same as the
    // foreground, so 44 stays. That is also why 0x1B to 0x99 sends only 94: the background is 44
    // before and after.
    const Change cases[] = {
        {"credits frame: light blue on blue", false, 0, 0x99, ColourDepth::sixteen, CSI "0;94;44m"},
        {"error frame: light red on red", false, 0, 0xCC, ColourDepth::sixteen, CSI "0;91;41m"},
        {"frame after its fill: colour only", true, 0x1B, 0x99, ColourDepth::sixteen, CSI "94m"},
        {"yellow blinking on blue: light blue", false, 0, 0x9E, ColourDepth::sixteen, CSI "0;93;104m"},
        {"blink on: the bright background", true, 0x1E, 0x9E, ColourDepth::sixteen, CSI "104m"},
        {"blink off: the own background", true, 0x9E, 0x1E, ColourDepth::sixteen, CSI "44m"},
        {"grey blinking on black", true, 0x07, 0x87, ColourDepth::sixteen, CSI "100m"},
        {"24-bit: light blue background", false, 0, 0x9E, ColourDepth::trueColour,
         CSI "0;38;2;255;255;85;48;2;85;85;255m"},
        {"8 colours: no bright background to give", false, 0, 0x9E, ColourDepth::eight, CSI "0;1;33;44m"},
    };
    expectChanges(cases, true);
}

}  // namespace
