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

using testing_support::attributeAt;
using testing_support::fileExists;
using testing_support::FileSizeLimit;
using testing_support::readFile;
using testing_support::rowText;
using testing_support::textAt;

constexpr int errorToneUnits = 7 * 32;

class RunTest : public ::testing::Test {
protected:
    void SetUp() override { fake::reset(); }

    int run(std::vector<std::string> arguments) { return app::run(arguments); }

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
        fake::reset();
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
    };
    for (const Case& c : cases) {
        fake::reset();
        SCOPED_TRACE(c.message + " for " + std::to_string(c.arguments.size()) + " arguments");
        std::vector<std::string> arguments = c.arguments;
        if (c.arguments.size() == 2 && c.arguments[1] == "b") arguments = {dir.file("no-such-input"), dir.file("b")};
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

    EXPECT_EQ(textAt(10, 1, 30), "\xC9" + std::string(28, '\xCD') + "\xBB");
    EXPECT_EQ(textAt(16, 1, 30), "\xC8" + std::string(28, '\xCD') + "\xBC");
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
        fake::reset();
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
    const std::string art = dir.write("art", "one\r\ntwo\r\n");
    EXPECT_EQ(run({art, art}), 0);
    EXPECT_EQ(readFile(art), "onetwo\r\n");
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

    fake::reset();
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
        fake::reset();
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
        fake::reset();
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

TEST_F(RunTest, FiveThousandLinesFitAndOneMoreFails) {
    std::string lines;
    for (int i = 0; i < 5000; ++i) lines += "L\r\n";
    const std::string full = dir.write("full", lines);
    EXPECT_EQ(run({full, dir.file("out")}), 0);
    EXPECT_EQ(readFile(dir.file("out")), std::string(5000, 'L') + "\r\n");
    EXPECT_EQ(textAt(7, 20, 37), "LINES INPUT: 5,000");

    fake::reset();
    const std::string over = dir.write("over", lines + "M");
    expectErrorReport("Over 5,000 Lines!", run({over, dir.file("out2")}));
    EXPECT_EQ(textAt(7, 20, 37), "LINES INPUT: 5,000");
    EXPECT_FALSE(fileExists(dir.file("out2")));
}

TEST_F(RunTest, AFailureBeforeTheFileWorkEndsWithOneLineAndStatusOne) {
    fake::failStart(10);
    ::testing::internal::CaptureStderr();
    const int status = run({"a", "b"});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "korvanti: error 10 (the window module started twice) before the file work began\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fake::clearCount(), 0);
    EXPECT_EQ(fake::finishCount(), 1);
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
