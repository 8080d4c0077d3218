// Whole runs through the entry point, with the fake back end and real files.
#include "app/run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "app/splice.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"
#include "windows/console/text_screen.h"

namespace {

// A frame's top or bottom line: its corners and the line between them.
std::string frameLine(char left, int inner, char line, char right) {
    std::string text(1, left);
    text.append(static_cast<std::size_t>(inner), line).push_back(right);
    return text;
}

using testing_support::attributeAt;
using testing_support::fileExists;
using testing_support::FileSizeLimit;
using testing_support::readFile;
using testing_support::rowText;
using testing_support::textAt;

constexpr int errorToneUnits = 7 * 32;

class RunTest : public ::testing::Test {
protected:
    // Each run starts from a fresh fake; what the test sets up on it comes
    // after the reset.
    int run(std::vector<std::string> arguments, void (*prepare)() = nullptr) {
        fake::reset();
        if (prepare) prepare();
        return app::run(arguments);
    }

    // The error report: its window, its message on row 3, its tone and pause.
    void expectErrorReport(const std::string& message, int status) {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(fake::clearCount(), 1);
        EXPECT_EQ(rowText(1).substr(0, 26), std::string("\xC9") + std::string(24, '\xCD') + "\xBB");
        EXPECT_EQ(attributeAt(1, 1), 204);  // blinking light red on red
        const std::size_t start = 13 - message.size() / 2;
        EXPECT_EQ(rowText(3).substr(start, message.size()), message);
        EXPECT_EQ(attributeAt(3, static_cast<int>(start) + 1), 79);  // white on red
        ASSERT_FALSE(fake::tones().empty());
        EXPECT_EQ(fake::tones().back(), (fake::ToneRecord{110, errorToneUnits, fake::tones().back().startUnit}));
        ASSERT_FALSE(fake::waits().empty());
        EXPECT_EQ(fake::waits().back(), 36);
        EXPECT_EQ(fake::presentedRow(), 10);
        EXPECT_EQ(fake::presentedColumn(), 1);
        EXPECT_EQ(fake::finishCount(), 1);
    }

    testing_support::TempDir dir;
};

TEST_F(RunTest, NoArgumentsPrintsTheUsageScreenWithoutClearing) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"", ""}}) {
        EXPECT_EQ(run(arguments), 0);
        EXPECT_EQ(fake::clearCount(), 0);
        EXPECT_TRUE(fake::waits().empty());
        const std::string& text = fake::streamed();
        EXPECT_EQ(text.substr(0, 40), "KORVANTI (ver 1.0) - ANSI file splicer\n\n");
        EXPECT_NE(text.find("\n\n\nSYNTAX: KORVANTI INPUTfilename OUTPUTfilename [/C]\n"
                            "                     (include extensions)\n"
                            "SWITCH: /C = Insert 'CLEARSCREEN command' before file\n\n\n"
                            "KORVANTI is useful for uploading ANSI files to BBS nets.\n"
                            "It will eliminate <strike any key> interference while viewing.\n"
                            "KORVANTI only destroys CR/LFs from the ANSI picture.\n\n"),
                  std::string::npos);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
        EXPECT_EQ(fake::finishCount(), 1);
    }
}

TEST_F(RunTest, ArgumentErrorsEndInTheErrorReport) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"a"}, "OUTPUT Filename Required"},
        {{"a", "/C"}, "OUTPUT Filename Required"},
        {{"a", "/c", "x"}, "OUTPUT Filename Required"},
        {{"a\tb"}, "OUTPUT Filename Required"},
        {{"a", "b", "c", "d"}, "Too Many Arguments"},
        {{"a", "b", "/C", ""}, "Too Many Arguments"},
        {{"no-such-input", "b"}, "INPUT File Not Found!"},
        // The switch in every place, with one to five arguments: only in
        // second place does it stand for a missing output name, and too many
        // arguments are told before it.
        {{"/C"}, "OUTPUT Filename Required"},
        {{"/c"}, "OUTPUT Filename Required"},
        {{"a", "/c"}, "OUTPUT Filename Required"},
        {{"a", "/C", "/C"}, "OUTPUT Filename Required"},
        {{"/C", "/c"}, "OUTPUT Filename Required"},
        {{"/C", "b"}, "INPUT File Not Found!"},
        {{"/c", "b", "/C"}, "INPUT File Not Found!"},
        {{"/C", "b", "c", "d"}, "Too Many Arguments"},
        {{"a", "/C", "c", "d"}, "Too Many Arguments"},
        {{"a", "b", "/c", "d"}, "Too Many Arguments"},
        {{"a", "b", "c", "/C"}, "Too Many Arguments"},
        {{"a", "b", "c", "d", "e"}, "Too Many Arguments"},
        {{"a", "/c", "c", "d", "e"}, "Too Many Arguments"},
        {{"a", "b", "c", "d", "/c"}, "Too Many Arguments"},
        {{"/C", "/c", "/C", "/c", "/C"}, "Too Many Arguments"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        SCOPED_TRACE(c.message + " for " + shown);
        // The names of files stand in the test's own directory.
        std::vector<std::string> arguments = c.arguments;
        for (std::string& a : arguments)
            if (a == "b" || a == "no-such-input") a = dir.file(a);
        expectErrorReport(c.message, run(arguments));
        EXPECT_EQ(rowText(7), std::string(80, ' '));  // no count was shown
        EXPECT_FALSE(fileExists(dir.file("b")));
    }
}

TEST_F(RunTest, ASuccessfulRunSplicesCountsAndShowsTheCredits) {
    const std::string input = dir.write("art.ans", "\x1b[1;33mA\r\nB\r\n");
    const std::string output = dir.file("new.ans");
    EXPECT_EQ(run({input, output, "/C"}), 0);

    EXPECT_EQ(readFile(output), "\x1b[2J\x1b[1;33mAB\r\n");
    EXPECT_EQ(textAt(7, 20, 37), "LINES INPUT:     2");
    EXPECT_EQ(textAt(8, 20, 37), "LINES OUTPUT:    1");
    EXPECT_EQ(attributeAt(7, 20), 14);
    // Two lines of 5 ticks, 2 seconds before the credits, 3 after.
    EXPECT_EQ(fake::waits(), (std::vector<std::int64_t>{5, 5, 36, 55}));

    EXPECT_EQ(textAt(10, 1, 30), frameLine('\xC9', 28, '\xCD', '\xBB'));
    EXPECT_EQ(textAt(16, 1, 30), frameLine('\xC8', 28, '\xCD', '\xBC'));
    EXPECT_EQ(attributeAt(10, 1), 153);  // blinking light blue on blue
    EXPECT_EQ(textAt(11, 7, 24), "KORVANTI (Ver 1.0)");
    EXPECT_EQ(attributeAt(11, 7), 27);  // light cyan on blue
    for (int row = 12; row <= 15; ++row) EXPECT_NE(rowText(row).substr(1, 28), std::string(28, '\xFF')) << row;

    // One beep: 11 to 14 rising tones from 37 Hz, each 3/32 tick.
    const auto& tones = fake::tones();
    ASSERT_GE(tones.size(), 11u);
    ASSERT_LE(tones.size(), 14u);
    EXPECT_EQ(tones.front().frequency, 37);
    for (std::size_t k = 1; k < tones.size(); ++k) {
        EXPECT_GT(tones[k].frequency, tones[k - 1].frequency);
        EXPECT_EQ(tones[k].units, 3);
        EXPECT_EQ(tones[k].startUnit, tones[k - 1].startUnit + 3);
    }
    EXPECT_EQ(fake::presentedRow(), 17);
    EXPECT_EQ(fake::presentedColumn(), 1);
}

TEST_F(RunTest, OnlySlashCInThirdPlaceWritesTheClearSequence) {
    struct Case {
        std::string third;
        bool cleared;
    };
    const Case cases[] = {{"/C", true}, {"/c", true}, {"", false}, {"-C", false}, {"/X", false}, {"C", false}};
    const std::string input = dir.write("in", "X\r\n");
    for (const Case& c : cases) {
        const std::string output = dir.file("out");
        EXPECT_EQ(run({input, output, c.third}), 0) << c.third;
        EXPECT_EQ(readFile(output), c.cleared ? "\x1b[2JX\r\n" : "X\r\n") << c.third;
    }
}

TEST_F(RunTest, AnEmptyInputShowsNoCountButTheSummary) {
    const std::string input = dir.write("empty", "");
    const std::string output = dir.file("out");
    EXPECT_EQ(run({input, output}), 0);
    EXPECT_EQ(readFile(output), "\r\n");
    EXPECT_EQ(rowText(7), std::string(80, ' '));
    EXPECT_EQ(textAt(8, 20, 37), "LINES OUTPUT:    1");
    EXPECT_EQ(run({input, output, "/C"}), 0);
    EXPECT_EQ(readFile(output), "\x1b[2J\r\n");
}

TEST_F(RunTest, OddBytesAndLongLinesPassThroughUnchanged) {
    const std::string bytes = std::string("\0\x1b[5m", 5) + std::string(300, 'z') + "\r\n" + std::string(255, 'y') +
                              "\r\nlast" + "\x1A" + "metadata";
    const std::string input = dir.write("odd", bytes);
    const std::string output = dir.file("out");
    EXPECT_EQ(run({input, output}), 0);
    EXPECT_EQ(readFile(output), std::string("\0\x1b[5m", 5) + std::string(300, 'z') + std::string(255, 'y') + "last\r\n");
    // 305 bytes are two lines, 255 bytes then CR LF are two more, and "last".
    EXPECT_EQ(textAt(7, 20, 37), "LINES INPUT:     5");
    // The cut lines and the last one lost no line end.
    const art::LineEnd crlf{true, 1};
    EXPECT_EQ(app::lineTable().ends, (std::vector<art::LineEnd>{{}, crlf, {}, crlf, {}}));
}

TEST_F(RunTest, TheOutputMayBeTheInputItself) {
    // Rows of 80 columns look the same spliced: nothing else is kept.
    const std::string row = std::string(80, '#');
    const std::string art = dir.write("art", row + "\r\n" + row + "\r\n");
    EXPECT_EQ(run({art, art}), 0);
    EXPECT_EQ(readFile(art), row + row + "\r\n");
    EXPECT_EQ(dir.entryCount(), 1);
}

TEST_F(RunTest, AnExistingOutputIsReplacedKeepingItsModeAndLinks) {
    const std::string input = dir.write("in", "new\r\n");
    const std::string target = dir.write("target", std::string(1000, 'o'));
    ::chmod(target.c_str(), 0640);
    const std::string link = dir.file("link");
    ASSERT_EQ(::symlink("target", link.c_str()), 0);
    EXPECT_EQ(run({input, link}), 0);
    EXPECT_EQ(readFile(target), "new\r\n");
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entryCount(), 3);
}

TEST_F(RunTest, ANewOutputGetsTheUsualModeAndADeviceIsWrittenInPlace) {
    const std::string input = dir.write("in", "x\r\n");
    const mode_t old = ::umask(022);
    EXPECT_EQ(run({input, dir.file("fresh")}), 0);
    ::umask(old);
    struct stat st;
    ASSERT_EQ(::stat(dir.file("fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    EXPECT_EQ(run({input, "/dev/null"}), 0);
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(RunTest, FileFailuresEndInTheErrorReportAndLeaveNoFiles) {
    const std::string input = dir.write("in", "line\r\n");
    ::mkdir(dir.file("sub").c_str(), 0755);
    struct Case {
        std::string name;
        std::string input;
        std::string output;
        std::string message;
        bool counted;  // the input was read before the failure
    };
    const Case cases[] = {
        {"directory as input", dir.file("sub"), dir.file("o"), "INPUT File Not Found!", false},
        {"input in a missing directory", dir.file("nodir/in"), dir.file("o"), "INPUT File Not Found!", false},
        {"read error", "/proc/self/mem", dir.file("o"), "INPUT File Read Error", false},
        {"empty output name", input, "", "OUTPUT File Not Created", true},
        {"directory as output", input, dir.file("sub"), "OUTPUT File Not Created", true},
        {"output in a missing directory", input, dir.file("nodir/o"), "OUTPUT File Not Created", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectErrorReport(c.message, run({c.input, c.output}));
        EXPECT_EQ(textAt(7, 20, 37) == "LINES INPUT:     1", c.counted);
        EXPECT_EQ(dir.entryCount(), 2);  // "in" and "sub", nothing more
        EXPECT_EQ(readFile(input), "line\r\n");
    }
}

TEST_F(RunTest, AFailingWriteLeavesTheOldFileAsItWas) {
    const std::string bigLine = std::string(200, 'q') + "\r\n";
    std::string picture;
    for (int i = 0; i < 50; ++i) picture += bigLine;
    const std::string art = dir.write("art", picture);
    const std::string old = dir.write("old", "precious");
    for (const std::string& output : {old, art}) {
        SCOPED_TRACE(output);
        int status;
        {
            FileSizeLimit limit(4096);
            status = run({art, output});
        }
        expectErrorReport("OUTPUT File Write Error", status);
        EXPECT_EQ(textAt(7, 20, 37), "LINES INPUT:    50");
        EXPECT_EQ(readFile(art), picture);
        EXPECT_EQ(readFile(old), "precious");
        EXPECT_EQ(dir.entryCount(), 2);
    }
}

// A limit inside each kind of write: the first, which joins the switch's
// sequence to line 1; a line of the middle; and the closing CR LF. Where the
// limit cuts a write short the system reports fewer bytes written.
TEST_F(RunTest, ALimitInsideAnyWriteIsAWriteError) {
    // Written as "\x1b[2JAAAA" (8 bytes), "BBBB", "CCCC", CR LF: 18 in all.
    const std::string art = dir.write("art", "AAAA\r\nBBBB\r\nCCCC\r\n");
    const std::string output = dir.write("old", "precious");
    struct Case {
        rlim_t limit;
        const char* where;
    };
    const Case cases[] = {
        {0, "before the first write"},   {2, "inside the switch's sequence"}, {6, "inside line 1"},
        {8, "before a middle line"},     {10, "inside a middle line"},       {16, "before the CR LF"},
        {17, "between the CR and the LF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        int status;
        {
            FileSizeLimit limit(c.limit);
            status = run({art, output, "/C"});
        }
        expectErrorReport("OUTPUT File Write Error", status);
        EXPECT_EQ(readFile(output), "precious");
        EXPECT_EQ(dir.entryCount(), 2);
    }
    {
        FileSizeLimit limit(18);
        EXPECT_EQ(run({art, output, "/C"}), 0) << "a limit the output just fits";
    }
    EXPECT_EQ(readFile(output), "\x1b[2JAAAABBBBCCCC\r\n");
}

TEST_F(RunTest, FiveThousandLinesFitAndOneMoreFails) {
    std::string lines;
    for (int i = 0; i < 5000; ++i) lines += "L\r\n";
    const std::string full = dir.write("full", lines);
    EXPECT_EQ(run({full, dir.file("out")}), 0);
    EXPECT_EQ(readFile(dir.file("out")), std::string(5000, 'L') + "\r\n");
    EXPECT_EQ(textAt(7, 20, 37), "LINES INPUT: 5,000");

    const std::string over = dir.write("over", lines + "M");
    expectErrorReport("Over 5,000 Lines!", run({over, dir.file("out2")}));
    EXPECT_EQ(textAt(7, 20, 37), "LINES INPUT: 5,000");
    EXPECT_FALSE(fileExists(dir.file("out2")));
}

// Whatever standard output is, a script sees why the run failed: each error
// report leaves one line on standard error once the terminal is back.
TEST_F(RunTest, EveryErrorReportLeavesItsLineOnStandardError) {
    std::string lines;
    for (int i = 0; i < 5001; ++i) lines += "L\r\n";
    const std::string over = dir.write("over", lines);
    const std::string input = dir.write("in", "AAAA\r\n");
    const std::string syntax = "korvanti INPUT OUTPUT [/C] (--help)\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        std::string line;
    };
    const Case cases[] = {
        {{"a"}, "OUTPUT Filename Required", "korvanti: an output file name is required: " + syntax},
        {{"a", "/C", "x"}, "OUTPUT Filename Required", "korvanti: an output file name is required: " + syntax},
        {{"a", "b", "c", "d"}, "Too Many Arguments", "korvanti: too many arguments: " + syntax},
        {{dir.file("none"), "b"}, "INPUT File Not Found!", "korvanti: " + dir.file("none") + ": No such file or directory\n"},
        // The count of 5,001 lines takes 22 minutes, which --fast would spare.
        {{over, dir.file("out")}, "Over 5,000 Lines!",
         "korvanti: the input has over 5,000 lines\nkorvanti: that took 22 min 55 s; --fast does the same "
         "without the pauses\n"},
        {{"/proc/self/mem", dir.file("out")}, "INPUT File Read Error", "korvanti: /proc/self/mem: Input/output error\n"},
        {{input, ""}, "OUTPUT File Not Created", "korvanti: '': No such file or directory\n"},
        {{input, "/dev/full"}, "OUTPUT File Write Error", "korvanti: /dev/full: No space left on device\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + " for " + c.arguments.front());
        ::testing::internal::CaptureStderr();
        const int status = run(c.arguments);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, c.line);
        // The report's own line fits an 80-column terminal.
        EXPECT_LE(said.find('\n'), 79u) << said;
        expectErrorReport(c.message, status);
    }
}

TEST_F(RunTest, AFailureBeforeTheFileWorkEndsWithOneLineAndStatusOne) {
    ::testing::internal::CaptureStderr();
    const int status = run({"a", "b"}, [] { fake::failStart(10); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "korvanti: error 10 (the window module started twice) before the file work began\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fake::clearCount(), 0);
    EXPECT_EQ(fake::finishCount(), 1);
}

// --- what the user sees, and hears, when -------------------------------------------

// Columns from..to of a row of a presented screen, 1-based and inclusive.
std::string shownAt(const fake::Screen& screen, int row, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column)
        text.push_back(
            static_cast<char>(screen.cells[static_cast<std::size_t>(console::cellOffset(row, column))].character));
    return text;
}

console::Attribute shownAttribute(const fake::Screen& screen, int row, int column) {
    return screen.cells[static_cast<std::size_t>(console::cellOffset(row, column))].attribute;
}

const std::string blankRow(80, ' ');

// The events as letters: P present, F finish, W wait, T tone, K key taken.
std::string kindsOf(const std::vector<fake::Event>& events) {
    std::string kinds;
    for (const fake::Event& e : events) kinds.push_back("PFWTK"[static_cast<int>(e.kind)]);
    return kinds;
}

// A pause sleeps once for its whole length; nothing else moves the clock
// while no tone waits for a place in the queue.
void expectTimeMovesOnlyInWaits() {
    for (std::size_t k = 0; k + 1 < fake::waits().size(); ++k)
        EXPECT_EQ(fake::waitStartUnit(k + 1), fake::waitStartUnit(k) + fake::waits()[k] * fake::unitsPerTick) << k;
    EXPECT_EQ(fake::toneQueueWaitUnits(), 0);
    EXPECT_TRUE(fake::keysTaken().empty()) << "a pause reads no keys";
}

TEST_F(RunTest, EachPauseShowsWhatCameBeforeIt) {
    const std::string input = dir.write("art", "A\r\nB\r\n");
    ASSERT_EQ(run({input, dir.file("out")}), 0);
    ASSERT_EQ(fake::waits(), (std::vector<std::int64_t>{5, 5, 36, 55}));
    expectTimeMovesOnlyInWaits();

    // Line 1 is read, then its pause, then its count.
    EXPECT_EQ(shownAt(fake::screenDuringWait(0), 7, 1, 80), blankRow);
    EXPECT_EQ(shownAt(fake::screenDuringWait(1), 7, 20, 37), "LINES INPUT:     1");
    EXPECT_EQ(shownAt(fake::screenDuringWait(1), 8, 1, 80), blankRow);
    // The summary stands before the pause that leads to the credits.
    const fake::Screen& beforeCredits = fake::screenDuringWait(2);
    EXPECT_EQ(shownAt(beforeCredits, 7, 20, 37), "LINES INPUT:     2");
    EXPECT_EQ(shownAt(beforeCredits, 8, 20, 37), "LINES OUTPUT:    1");
    EXPECT_EQ(shownAttribute(beforeCredits, 8, 20), 14);
    for (int row = 10; row <= 16; ++row) EXPECT_EQ(shownAt(beforeCredits, row, 1, 80), blankRow) << row;
    EXPECT_TRUE(fake::tonesBeforeWait(2).empty());
    // The credits are whole before their pause; the finish adds only the cursor.
    const fake::Screen& credits = fake::screenDuringWait(3);
    EXPECT_EQ(shownAt(credits, 11, 7, 24), "KORVANTI (Ver 1.0)");
    EXPECT_EQ(shownAt(credits, 15, 1, 30), shownAt(fake::screens().back(), 15, 1, 30));
    EXPECT_EQ(kindsOf(fake::eventsBeforeWait(4)), "PF");
}

TEST_F(RunTest, TheCreditsGrowFromTheirCentreThenBeepThenShowTheirLines) {
    const std::string input = dir.write("art", "A\r\n");
    ASSERT_EQ(run({input, dir.file("out")}), 0);
    ASSERT_EQ(fake::waits().size(), 3u);
    const std::vector<fake::Event> events = fake::eventsBeforeWait(2);
    // 14 growth steps and the window, the beep, the five lines, and the pause
    // showing them.
    const std::size_t tones = fake::tonesBeforeWait(2).size();
    ASSERT_GE(tones, 11u);
    ASSERT_LE(tones, 14u);
    EXPECT_EQ(kindsOf(events), std::string(15, 'P') + std::string(tones, 'T') + std::string(5 + 1, 'P'));

    const std::vector<const fake::Screen*> shown = fake::screensBeforeWait(2);
    ASSERT_EQ(shown.size(), 21u);
    for (int step = 0; step < 15; ++step) {
        SCOPED_TRACE("growth step " + std::to_string(step));
        // Widths 4, 6, ... 30 about column 16; the last step is the window.
        const int width = step < 14 ? 4 + 2 * step : 30;
        const int left = 16 - width / 2;
        const fake::Screen& screen = *shown[static_cast<std::size_t>(step)];
        EXPECT_EQ(shownAt(screen, 10, left, left + width - 1), frameLine('\xC9', width - 2, '\xCD', '\xBB'));
        EXPECT_EQ(shownAt(screen, 16, left, left + width - 1), frameLine('\xC8', width - 2, '\xCD', '\xBC'));
        EXPECT_EQ(shownAttribute(screen, 10, left), 153);
        EXPECT_EQ(shownAt(screen, 10, 1, left), std::string(static_cast<std::size_t>(left - 1), ' ') + "\xC9");
        EXPECT_EQ(shownAt(screen, 10, left + width, 80),
                  std::string(static_cast<std::size_t>(80 - left - width + 1), ' '));
        EXPECT_EQ(shownAt(screen, 11, left + 1, left + width - 2),
                  std::string(static_cast<std::size_t>(width - 2), '\xFF'));
    }
    // The beep sounds once the window stands, before its lines and during the pause.
    const fake::Event& window = events[14];
    const std::vector<fake::ToneRecord> beep = fake::tonesBeforeWait(2);
    EXPECT_EQ(beep.front().frequency, 37);
    EXPECT_EQ(beep.front().startUnit, window.atUnit);
    EXPECT_LE(beep.back().startUnit + beep.back().units, fake::waitStartUnit(2) + 55 * fake::unitsPerTick);
    EXPECT_EQ(shownAt(*shown[15], 11, 7, 24), "KORVANTI (Ver 1.0)");
    EXPECT_EQ(shownAt(*shown[14], 11, 2, 29), std::string(28, '\xFF')) << "the window stood empty when it beeped";
}

TEST_F(RunTest, TheErrorToneStartsBeforeTheMessageAndSoundsInItsPause) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        bool counted;  // the report draws over the count
    };
    const std::string input = dir.write("in", "x\r\n");
    ::mkdir(dir.file("sub").c_str(), 0755);
    const Case cases[] = {
        {{"a"}, "OUTPUT Filename Required", false},
        {{input, dir.file("sub")}, "OUTPUT File Not Created", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        run(c.arguments);
        ASSERT_FALSE(fake::waits().empty());
        const std::size_t pause = fake::waits().size() - 1;
        EXPECT_EQ(fake::waits()[pause], 36);
        expectTimeMovesOnlyInWaits();
        // The window grows in 12 steps to its 26 columns, then the tone, then
        // the message, and the pause shows it.
        EXPECT_EQ(kindsOf(fake::eventsBeforeWait(pause)), std::string(12 + 1, 'P') + "T" + "PP");
        const std::vector<const fake::Screen*> shown = fake::screensBeforeWait(pause);
        ASSERT_EQ(shown.size(), 15u);
        EXPECT_EQ(shownAt(*shown[12], 3, 2, 25), std::string(24, '\xFF')) << "the message came after the tone";
        const std::vector<fake::ToneRecord> tones = fake::tonesBeforeWait(pause);
        ASSERT_EQ(tones.size(), 1u);
        EXPECT_EQ(tones[0].frequency, 110);
        EXPECT_EQ(tones[0].units, errorToneUnits);
        // It sounds from before the pause into it.
        EXPECT_LE(tones[0].startUnit, fake::waitStartUnit(pause));
        EXPECT_GT(tones[0].startUnit + tones[0].units, fake::waitStartUnit(pause));
        const fake::Screen& during = fake::screenDuringWait(pause);
        const int first = 13 - static_cast<int>(c.message.size()) / 2 + 1;
        EXPECT_EQ(shownAt(during, 3, first, first + static_cast<int>(c.message.size()) - 1), c.message);
        EXPECT_EQ(shownAt(during, 7, 20, 37) == "LINES INPUT:     1", c.counted);
        // The run's end waits for the tone: nothing is left sounding.
        EXPECT_GE(fake::now(), tones[0].startUnit + tones[0].units);
    }
}

TEST(CountField, RightAlignsWithAThousandsComma) {
    struct Case {
        int count;
        const char* field;
    };
    for (const Case& c : {Case{1, "    1"}, Case{42, "   42"}, Case{999, "  999"}, Case{1000, "1,000"},
                          Case{5000, "5,000"}})
        EXPECT_EQ(app::countField(c.count), c.field) << c.count;
}

}  // namespace
