/*
 * Feeds byte strings to the key decoder with made-up arrival times and compares the keys that come
 * out, and the deadline the decoder reports, with tables. The sequence begun but not finished is
 * kept inside the backend, not in the fixture, so the table loops reset the decoder and clear the
 * fixture's deque together before a new case. One table of whole sequences is run twice, fed at
 * once and then cut up; the timed cases check what waiting does. Time is just an argument, so
 * nothing sleeps, and a feed of no bytes stands for time passing.
 */
#include "windows/console/linux/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/linux/fixture_file.h"
#include "windows/console/linux/cp437.h"

namespace {

using Keys = std::vector<std::string>;

// The decoder's times are nanoseconds, so 29 * ms is 29,000,000, the last whole millisecond before
// a sequence begun at 0 settles at 30 * ms.
constexpr std::int64_t ms = 1'000'000;

// A key without a character code.
std::string scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Bytes as a C string literal would write them, for failure messages.
std::string shown(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        // Where char is signed, 0x82 would otherwise reach snprintf as a negative int, print as
        // ffffff82 and be cut to \xff by the small buffer.
        const auto value = static_cast<unsigned char>(c);
        // A backslash is escaped too, as \x5c, so a backslash in the result can only begin an
        // escape.
        if (value >= 0x20 && value < 0x7F && c != '\\') {
            text.push_back(c);
        } else {
            // Room for a backslash, an x, two hex digits and the closing NUL; value is at most
            // 0xFF, so nothing is cut.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", value);
            text += escaped;
        }
    }
    return text;
}

// decodeKeys appends to decoded and feed never empties it, so keys() gives everything since the
// last clear. The timed cases count on that when they list the keys so far.
struct KeyDecoder : ::testing::Test {
    std::deque<std::string> decoded;

    // googletest makes a new fixture, and so an empty deque, for each test, but the decoder's own
    // state lives on. Without the reset, a sequence begun in one test could swallow the first
    // bytes of the next.
    void SetUp() override { backend::resetKeyDecoder(); }

    void feed(std::string_view bytes, std::int64_t atNs) { backend::decodeKeys(bytes, atNs, decoded); }
    Keys keys() const { return Keys(decoded.begin(), decoded.end()); }
};

// An empty keys means that the bytes must vanish without a key. Some literals in the table are
// split, such as "\x1b" "a", because a hex escape takes in every hex digit that follows it. The
// NUL entry needs its length given, since a view made from a plain literal ends at the first NUL.
struct Case {
    std::string_view bytes;
    Keys keys;
};

// Whole sequences, each fed at one instant; none leaves anything begun.
const Case wholeSequences[] = {
    // Keys that are one byte.
    {"a", {"a"}},
    {"aB1 ~", {"a", "B", "1", " ", "~"}},
    {"\r", {"\r"}},
    {"\t", {"\t"}},
    {"\x01", {"\x01"}},
    {"\x7f", {"\x7f"}},
    {std::string_view("\0", 1), {scan(3)}},  // Ctrl+@
    // Cursor and editing keys, CSI and SS3 forms.
    {"\x1b[A", {scan(72)}},
    {"\x1b[B", {scan(80)}},
    {"\x1b[C", {scan(77)}},
    {"\x1b[D", {scan(75)}},
    {"\x1bOA", {scan(72)}},
    {"\x1bOB", {scan(80)}},
    {"\x1bOC", {scan(77)}},
    {"\x1bOD", {scan(75)}},
    {"\x1b[H", {scan(71)}},
    {"\x1b[F", {scan(79)}},
    {"\x1bOH", {scan(71)}},
    {"\x1bOF", {scan(79)}},
    {"\x1b[1~", {scan(71)}},
    {"\x1b[2~", {scan(82)}},
    {"\x1b[3~", {scan(83)}},
    {"\x1b[4~", {scan(79)}},
    {"\x1b[5~", {scan(73)}},
    {"\x1b[6~", {scan(81)}},
    {"\x1b[7~", {scan(71)}},
    {"\x1b[8~", {scan(79)}},
    // Function keys: xterm's SS3 F1-F4, VT220's numbers, the Linux console's F1-F5.
    {"\x1bOP", {scan(59)}},
    {"\x1bOQ", {scan(60)}},
    {"\x1bOR", {scan(61)}},
    {"\x1bOS", {scan(62)}},
    {"\x1b[11~", {scan(59)}},
    {"\x1b[12~", {scan(60)}},
    {"\x1b[13~", {scan(61)}},
    {"\x1b[14~", {scan(62)}},
    {"\x1b[15~", {scan(63)}},
    {"\x1b[17~", {scan(64)}},
    {"\x1b[18~", {scan(65)}},
    {"\x1b[19~", {scan(66)}},
    {"\x1b[20~", {scan(67)}},
    {"\x1b[21~", {scan(68)}},
    {"\x1b[23~", {scan(133)}},
    {"\x1b[24~", {scan(134)}},
    {"\x1b[[A", {scan(59)}},
    {"\x1b[[B", {scan(60)}},
    {"\x1b[[C", {scan(61)}},
    {"\x1b[[D", {scan(62)}},
    {"\x1b[[E", {scan(63)}},
    // Shift, Ctrl and Alt with function keys.
    {"\x1b[1;2P", {scan(84)}},
    {"\x1b[1;2S", {scan(87)}},
    {"\x1b[15;2~", {scan(88)}},
    {"\x1b[21;2~", {scan(93)}},
    {"\x1b[1;5P", {scan(94)}},
    {"\x1b[21;5~", {scan(103)}},
    {"\x1b[1;3P", {scan(104)}},
    {"\x1b[21;3~", {scan(113)}},
    {"\x1b[23;2~", {scan(135)}},
    {"\x1b[24;2~", {scan(136)}},
    {"\x1b[23;5~", {scan(137)}},
    {"\x1b[24;5~", {scan(138)}},
    {"\x1b[23;3~", {scan(139)}},
    {"\x1b[24;3~", {scan(140)}},
    {"\x1bO2P", {scan(84)}},  // older terminals put the modifier alone
    // Ctrl and Alt with cursor and editing keys; Shift changes nothing.
    {"\x1b[1;5D", {scan(115)}},
    {"\x1b[1;5C", {scan(116)}},
    {"\x1b[1;5A", {scan(141)}},
    {"\x1b[1;5B", {scan(145)}},
    {"\x1b[1;5H", {scan(119)}},
    {"\x1b[1;5F", {scan(117)}},
    {"\x1b[5;5~", {scan(132)}},
    {"\x1b[6;5~", {scan(118)}},
    {"\x1b[2;5~", {scan(146)}},
    {"\x1b[3;5~", {scan(147)}},
    {"\x1bO5A", {scan(141)}},
    {"\x1b[1;3A", {scan(152)}},
    {"\x1b[1;3B", {scan(160)}},
    {"\x1b[1;3D", {scan(155)}},
    {"\x1b[1;3C", {scan(157)}},
    {"\x1b[1;3H", {scan(151)}},
    {"\x1b[1;3F", {scan(159)}},
    {"\x1b[5;3~", {scan(153)}},
    {"\x1b[6;3~", {scan(161)}},
    {"\x1b[2;3~", {scan(162)}},
    {"\x1b[3;3~", {scan(163)}},
    {"\x1b[1;2A", {scan(72)}},
    {"\x1b[1;2H", {scan(71)}},
    {"\x1b[6;2~", {scan(81)}},
    // Two modifiers: Alt counts before Ctrl, Ctrl before Shift.
    {"\x1b[1;7A", {scan(152)}},
    {"\x1b[1;4P", {scan(104)}},
    {"\x1b[1;6P", {scan(94)}},
    {"\x1b[1;8C", {scan(157)}},
    // A parameter left empty or left out is 1.
    {"\x1b[;5A", {scan(141)}},
    {"\x1b[;3D", {scan(155)}},
    {"\x1b[;A", {scan(72)}},
    {"\x1b[1;A", {scan(72)}},
    {"\x1b[3;~", {scan(83)}},
    {"\x1b[;5~", {scan(119)}},
    {"\x1b[5;A", {}},
    {"\x1b[;;5A", {}},
    {"\x1b[;9A", {}},
    // Alt with a letter, either case, a digit, minus or equals.
    {"\x1bq", {scan(16)}},
    {"\x1bp", {scan(25)}},
    {"\x1b" "a", {scan(30)}},
    {"\x1bl", {scan(38)}},
    {"\x1bz", {scan(44)}},
    {"\x1bm", {scan(50)}},
    {"\x1bQ", {scan(16)}},
    {"\x1bM", {scan(50)}},
    {"\x1b" "1", {scan(120)}},
    {"\x1b" "0", {scan(129)}},
    {"\x1b-", {scan(130)}},
    {"\x1b=", {scan(131)}},
    // Escape twice, then a key.
    {"\x1b\x1b[A", {"\x1b", scan(72)}},
    // UTF-8 characters to code page 437.
    {"é", {"\x82"}},
    {"Ç", {"\x80"}},
    {"░", {"\xb0"}},
    {"═", {"\xcd"}},
    {"☺", {"\x01"}},
    {"\u00A0", {"\xff"}},
    {"aéb", {"a", "\x82", "b"}},
    // Characters code page 437 lacks, and Alt with keys the PC has no Alt code for.
    {"€", {}},
    {"😀", {}},
    {"\x1b" "é", {}},
    {"\x1b!", {}},
    {"\x1b\r", {}},
    {"\x1b\x7f", {}},
    // Sequences that are no key are dropped whole.
    {"\x1b[200~", {}},
    {"\x1b[99~", {}},
    {"\x1b[~", {}},
    {"\x1b[1;9A", {}},
    {"\x1b[1;5;7A", {}},
    {"\x1b[2;5A", {}},
    {"\x1b[?1;2c", {}},
    {"\x1b[1:5A", {}},
    {"\x1b[ A", {}},
    {"\x1b[[F", {}},
    {"\x1b[[1A", {}},
    {"\x1b[123456789A", {}},
    {"\x1bOx", {}},
    {"\x1bO A", {}},
    // A byte that breaks a sequence off: the sequence is dropped, the byte begins anew.
    {"\x1b[1\x03", {"\x03"}},
    {"\x1b[1;5\x1b[A", {scan(72)}},
    {"\x1bO\x1bOP", {scan(59)}},
    {"\xc3" "a", {"a"}},
    {"\xe2\x94z", {"z"}},
    {"\xc3\x1b[B", {scan(80)}},
    // Bytes that are no UTF-8, or overlong forms.
    {"\xa9", {}},
    {"\xff", {}},
    {"\xc0\xa0", {}},
    {"\xf8\x88\x80\x80\x80", {}},
};

TEST_F(KeyDecoder, WholeSequences) {
    for (const Case& c : wholeSequences) {
        backend::resetKeyDecoder();
        decoded.clear();
        feed(c.bytes, 0);
        EXPECT_EQ(keys(), c.keys) << shown(c.bytes);
        // A lone ESC would show a deadline here; no deadline means the decoder holds nothing that
        // time could still turn into a key or drop.
        EXPECT_EQ(backend::settleDeadline(), std::nullopt) << shown(c.bytes) << " left something begun";
        // Nothing of the sequence is left over to swallow the next key.
        feed("z", 0);
        EXPECT_EQ(decoded.back(), "z") << shown(c.bytes);
    }
}

// Cutting a sequence must not change its keys as long as the rest comes in time. "\x1b[A" is fed
// as ESC at 0 and "[A" at 29 ms, then as "\x1b[" and "A", and gives scan(72) both times.
TEST_F(KeyDecoder, SequencesSplitAcrossReadsWithinTheWait) {
    for (const Case& c : wholeSequences) {
        // Both halves hold at least one byte, so an entry of a single byte skips this loop and is
        // only fed below.
        for (std::size_t at = 1; at < c.bytes.size(); ++at) {
            backend::resetKeyDecoder();
            decoded.clear();
            feed(c.bytes.substr(0, at), 0);
            feed(c.bytes.substr(at), 29 * ms);
            EXPECT_EQ(keys(), c.keys) << shown(c.bytes) << " split after " << at;
        }
        backend::resetKeyDecoder();
        decoded.clear();
        // Byte i arrives at i ms. The longest entry, ESC and "[123456789A", has 12 bytes, so its
        // last one comes at 11 ms, well within the wait.
        for (std::size_t i = 0; i < c.bytes.size(); ++i) feed(c.bytes.substr(i, 1), static_cast<std::int64_t>(i) * ms);
        EXPECT_EQ(keys(), c.keys) << shown(c.bytes) << " byte by byte";
    }
}

// The PC's own codes, from a table of its keyboard written apart from the decoder's.
TEST_F(KeyDecoder, EveryKeyGivesThePcScanCode) {
    const auto entries = fixture_file::entries("pc_scan_codes.txt");
    // A table that cannot be opened gives no entries, and the loop below would then pass without
    // checking a single key.
    ASSERT_GE(entries.size(), 90u);
    for (const auto& entry : entries) {
        // Stops the test before the fields at 1 and 2 are read from a row that lacks them.
        ASSERT_EQ(entry.size(), 3u);
        // The code is read as hexadecimal: 3B is 59, the code expected above for "\x1bOP".
        const int code = std::stoi(entry[1], nullptr, 16);
        // The third field may hold several sequences for the same key, parted by spaces, and each
        // must give the same code.
        std::istringstream sequences(entry[2]);
        for (std::string written; sequences >> written;) {
            std::string bytes;
            for (std::size_t i = 0; i < written.size(); ++i) {
                // The table writes ESC as the two characters \e. "\e[A" has four characters and
                // becomes the three bytes 1B 5B 41. At the last character compare looks at that
                // one alone, so it cannot match or run past the end.
                const bool escape = written.compare(i, 2, "\\e") == 0;
                bytes.push_back(escape ? '\x1b' : written[i]);
                // Steps over the e, which would otherwise be fed as a letter.
                i += escape ? 1 : 0;
            }
            backend::resetKeyDecoder();
            decoded.clear();
            feed(bytes, 0);
            EXPECT_EQ(keys(), Keys{scan(code)}) << entry[0] << " as " << written;
        }
    }
}

TEST_F(KeyDecoder, EveryGlyphTypedGivesItsCode) {
    // An int, because a std::uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int code = 0; code < 256; ++code) {
        const std::string_view glyph = backend::glyph(static_cast<std::uint8_t>(code));
        if (glyph.size() == 1) continue;  // typed as the byte itself
        // The decoder is not reset between codes, since a whole character leaves nothing begun.
        // Code 0x82 has the glyph é, two bytes in UTF-8, and must come back as the one byte 0x82.
        decoded.clear();
        feed(glyph, 0);
        EXPECT_EQ(keys(), Keys{std::string(1, static_cast<char>(code))}) << "code " << code;
    }
}

// A sequence begun waits escapeWaitNs for the rest, counted from its ESC.
TEST_F(KeyDecoder, WhatTheWaitSettles) {
    // One call of the decoder and what must hold right after it. keysSoFar counts from the start
    // of the case, not from this feed.
    struct Feed {
        std::string_view bytes;
        std::int64_t atNs;
        Keys keysSoFar;
        // A point in time, not the time left: an ESC fed at 5 ms gives 35 ms. An empty value means
        // that nothing is waiting.
        std::optional<std::int64_t> deadline;
    };
    struct TimedCase {
        const char* name;
        std::vector<Feed> feeds;
    };
    // The bytes of a feed count before its time does. "[A" at 40 ms still completes an ESC from 0,
    // though its 30 ms are over, because no feed came between to settle it. Once an empty feed at
    // 30 ms has settled the ESC, the same "[A" is two plain keys. The limit itself settles: at 30
    // * ms - 1 the ESC still waits, at 30 * ms it is a key.
    const TimedCase cases[] = {
        {"ESC alone",
         {{"\x1b", 0, {}, 30 * ms}, {"", 30 * ms - 1, {}, 30 * ms}, {"", 30 * ms, {"\x1b"}, {}}}},
        {"ESC, then the rest within the wait",
         {{"\x1b", 0, {}, 30 * ms}, {"[A", 29 * ms, {scan(72)}, {}}}},
        {"ESC, then the rest read at the moment that settles",
         {{"\x1b", 0, {}, 30 * ms}, {"[A", 40 * ms, {scan(72)}, {}}}},
        {"a letter read at the moment that settles is Alt with it",
         {{"\x1b", 0, {}, 30 * ms}, {"b", 30 * ms, {scan(48)}, {}}}},
        {"ESC settled, then bytes that are keys of their own",
         {{"\x1b", 0, {}, 30 * ms}, {"", 30 * ms, {"\x1b"}, {}}, {"[A", 31 * ms, {"\x1b", "[", "A"}, {}}}},
        {"ESC settled, then a letter",
         {{"\x1b", 0, {}, 30 * ms}, {"", 31 * ms, {"\x1b"}, {}}, {"q", 32 * ms, {"\x1b", "q"}, {}}}},
        {"the wait counts from the ESC",
         {{"a\x1b", 5 * ms, {"a"}, 35 * ms},
          {"[1;", 20 * ms, {"a"}, 35 * ms},
          {"", 35 * ms, {"a"}, {}},
          {"5A", 36 * ms, {"a", "5", "A"}, {}}}},
        {"a second ESC waits on its own",
         {{"\x1b", 0, {}, 30 * ms},
          {"\x1b", 20 * ms, {"\x1b"}, 50 * ms},
          {"", 49 * ms, {"\x1b"}, 50 * ms},
          {"", 50 * ms, {"\x1b", "\x1b"}, {}}}},
        {"ESC O alone is Alt+O", {{"\x1bO", 0, {}, 30 * ms}, {"", 30 * ms, {scan(24)}, {}}}},
        {"ESC [ alone is dropped", {{"\x1b[", 0, {}, 30 * ms}, {"", 30 * ms, {}, {}}, {"x", 31 * ms, {"x"}, {}}}},
        {"a sequence cut short is dropped", {{"\x1b[1;5", 0, {}, 30 * ms}, {"", 30 * ms, {}, {}}}},
        {"part of a character is dropped, and its late rest too",
         {{"\xe2\x94", 0, {}, 30 * ms}, {"", 30 * ms, {}, {}}, {"\x80", 31 * ms, {}, {}}}},
    };
    for (const TimedCase& c : cases) {
        backend::resetKeyDecoder();
        decoded.clear();
        // The feeds of a case share one decoder without a reset, as each depends on what the
        // earlier ones left begun.
        for (std::size_t i = 0; i < c.feeds.size(); ++i) {
            const Feed& f = c.feeds[i];
            feed(f.bytes, f.atNs);
            EXPECT_EQ(keys(), f.keysSoFar) << c.name << ", feed " << i;
            EXPECT_EQ(backend::settleDeadline(), f.deadline) << c.name << ", feed " << i;
        }
    }
}

TEST_F(KeyDecoder, ResetForgetsASequenceBegun) {
    feed("\x1b[1;5", 0);
    backend::resetKeyDecoder();
    EXPECT_EQ(backend::settleDeadline(), std::nullopt);
    // At 1 ms the wait is not over, so only the reset can have dropped the sequence. Had it
    // survived, the A would complete "\x1b[1;5A" and give scan(141).
    feed("A", 1 * ms);
    EXPECT_EQ(keys(), Keys{"A"});
}

}  // namespace
