// The real back end in terminal mode: a child process runs on a pseudo
// terminal, and the test reads every byte it sent and the terminal's modes
// after it ended.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/linux/padded_terminal.h"
#include "tests/linux/pty_child.h"
#include "tests/support/temp_dir.h"
#include "windows/console/failure.h"
#include "windows/console/platform.h"

#define CSI "\x1b["
#define HIDE CSI "?25l"
#define AUTOWRAP_OFF CSI "?7l"
#define ASK_CURSOR CSI "6n"
#define CLEAR_IN_GREY CSI "0;37;40m" CSI "H" CSI "2J"
// xterm's own forms from the terminal database: 8 colours, so bright is bold,
// and its cursor shown steady again.
#define LEAVE CSI "0m" CSI "?7h" CSI "?12l" CSI "?25h"
#define YELLOW CSI "1;33m"
// The pty's output processing turns the line feed that moves down into CR LF.
#define DOWN "\r\n"

namespace {

using console::ScreenCell;

constexpr int modesNotTaken = 90;
constexpr int waitReturned = 91;

struct Screen {
    ScreenCell cells[console::screenCellCount];
    Screen() {
        std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', 0x07});
        cells[console::screenColumns + 2] = {'H', 0x0E};
        cells[console::screenColumns + 3] = {'i', 0x0E};
    }
};

// In the child: a run must have switched echo and line buffering off.
void startAndCheckModes() {
    platform::start();
    termios modes{};
    ::tcgetattr(STDIN_FILENO, &modes);
    if (modes.c_lflag & (ICANON | ECHO)) ::_exit(modesNotTaken);
}

int normalRun() {
    startAndCheckModes();
    platform::streamText("Hi");
    platform::streamLineEnd();
    const Screen screen;
    platform::screenCleared(0x07);
    platform::present(screen.cells, 2, 5);
    platform::finish(screen.cells, 3, 1);
    return 0;
}

constexpr int wrongStart = 92;

// The terminal reported its cursor on row 25, column 7, after a key typed
// ahead, which goes back to the terminal's input for the shell
// (cursor_ask_run_test.cpp).
int startOnTheLastRow() {
    const platform::CursorPosition at = platform::start();
    if (at.row != 25 || at.column != 7) return wrongStart;
    platform::streamText("Hi");
    platform::streamLineEnd();
    const Screen screen;
    platform::finish(screen.cells, 24, 1);
    return 0;
}

int terminatedRun() {
    startAndCheckModes();
    const Screen screen;
    platform::screenCleared(0x07);
    std::raise(SIGTERM);
    try {
        platform::waitTicks(1'000'000);
    } catch (const console::RunEnd& end) {
        platform::finish(screen.cells, 3, 1);
        return end.status;
    }
    return waitReturned;
}

// The run ends with its cursor below the picture's last row, on a terminal
// of the given rows.
int endBelowTheLastRowOn(unsigned short rows) {
    const winsize size{rows, 80, 0, 0};
    ::ioctl(STDOUT_FILENO, TIOCSWINSZ, &size);
    platform::start();
    const Screen screen;
    platform::screenCleared(0x07);
    platform::finish(screen.cells, console::screenRows + 1, 1);
    return 0;
}

// A count shown in the title, on xterm in Windows Terminal: the title saved
// first and given back at the end, the progress bar taken away.
int progressRun() {
    ::setenv("WT_SESSION", "1", 1);
    startAndCheckModes();
    const Screen screen;
    platform::screenCleared(0x07);
    platform::showProgress(1, 2, 5);
    platform::showProgress(2, 2, 0);
    platform::finish(screen.cells, 3, 1);
    return 0;
}

// The database that holds the padded terminal type, for the child to read.
std::string paddedDatabase;

// A run on a terminal whose sequences carry padding, in the C locale, so
// that a line-drawing glyph switches the terminal's character set.
int paddedTerminalRun() {
    ::setenv("TERMINFO", paddedDatabase.c_str(), 1);
    ::setenv("TERM", padded_terminal::name, 1);
    ::setenv("LC_ALL", "C", 1);
    startAndCheckModes();
    Screen screen;
    screen.cells[2 * console::screenColumns] = {0xC4, 0x07};  // a horizontal line
    platform::screenCleared(0x07);
    platform::present(screen.cells, 3, 2);
    platform::finish(screen.cells, 4, 1);
    return 0;
}

struct PtyRun {
    std::string output;
    int status;
    termios before;
    termios after;
};

// Runs the body in a child on a pseudo terminal of 25 x 80. The terminal
// answers a cursor position request with the answer given, after the bytes
// typed ahead; with no answer it stays silent, as some terminals do.
PtyRun runOnPty(int (*body)(), const std::string& typedAhead = "", const std::string& answer = "") {
    PtyRun run{};
    pty_child::PtyChild pty;
    if (!pty_child::start(body, pty)) return run;
    run.before = pty.before;
    const int master = pty.master;
    const pid_t child = pty.pid;
    int status = 0;
    bool answered = answer.empty();
    while (::waitpid(child, &status, WNOHANG) == 0) {
        run.output += pty_child::readWaiting(master);
        if (!answered && run.output.find(CSI "6n") != std::string::npos) {
            const std::string reply = typedAhead + answer;
            answered = ::write(master, reply.data(), reply.size()) == static_cast<ssize_t>(reply.size());
        }
        pollfd ready{master, POLLIN, 0};
        ::poll(&ready, 1, 10);
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output += pty_child::readWaiting(master);
    ::tcgetattr(pty.slave, &run.after);
    pty_child::close(pty);
    return run;
}

TEST(TerminalRun, DrawsOnlyWhatChangedAndGivesTheTerminalBack) {
    const PtyRun run = runOnPty(normalRun);
    ASSERT_EQ(run.status, 0);
    // The line end is CR LF whatever the output processing; the pty's own adds a CR.
    EXPECT_EQ(run.output, ASK_CURSOR "Hi\r\r\n" AUTOWRAP_OFF CLEAR_IN_GREY DOWN CSI "2C" YELLOW "Hi" DOWN LEAVE);
    EXPECT_EQ(run.after.c_lflag, run.before.c_lflag);
    EXPECT_EQ(run.after.c_cc[VMIN], run.before.c_cc[VMIN]);
}

TEST(TerminalRun, ATerminationSignalStillGivesTheTerminalBack) {
    const PtyRun run = runOnPty(terminatedRun);
    ASSERT_EQ(run.status, 128 + SIGTERM);
    EXPECT_EQ(run.output, ASK_CURSOR AUTOWRAP_OFF CLEAR_IN_GREY HIDE DOWN CSI "2C" YELLOW "Hi" DOWN LEAVE);
    EXPECT_EQ(run.after.c_lflag, run.before.c_lflag);
}

// While text streams, rows 1-24 scroll and row 25 stays: the region is set,
// the one scroll a cursor on row 25 calls for is made, and the region goes
// again at the end with the cursor where it stood.
TEST(TerminalRun, TheRunStartsWhereTheTerminalSaysItsCursorIs) {
    const PtyRun run = runOnPty(startOnTheLastRow, "x", CSI "25;7R");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.output, ASK_CURSOR CSI "1;24r" CSI "24H\r\n" "Hi\r\r\n" "\x1b" "7" CSI "r" "\x1b" "8");
}

// Below row 25 the terminal makes a new row for the shell, as the console
// would scroll; a shorter terminal, which shows only the picture's top rows,
// keeps them where they stand with the cursor on its last row.
TEST(TerminalRun, TheLastLineEndScrollsOnlyATerminalOfTheConsolesHeight) {
    const PtyRun full = runOnPty([] { return endBelowTheLastRowOn(25); });
    ASSERT_EQ(full.status, 0);
    // The pty's output processing adds a CR to the line end's own.
    EXPECT_NE(full.output.find(CSI "25H\r\r\n" LEAVE), std::string::npos) << full.output;
    const PtyRun shorter = runOnPty([] { return endBelowTheLastRowOn(24); });
    ASSERT_EQ(shorter.status, 0);
    EXPECT_NE(shorter.output.find(CSI "24H" LEAVE), std::string::npos) << shorter.output;
}

// The title and the bar carry the count while the cells stay as they were;
// the terminal's own title is pushed on its stack before and popped after,
// and the bar goes.
TEST(TerminalRun, TheCountGoesInTheTitleAndTheTitleComesBack) {
    const PtyRun run = runOnPty(progressRun);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.output, ASK_CURSOR AUTOWRAP_OFF CLEAR_IN_GREY CSI "22;2t"
                          "\x1b]2;korvanti: 1 of 2 lines, 5 s left\x1b\\" "\x1b]9;4;1;50\x1b\\"
                          "\x1b]2;korvanti: 2 of 2 lines, 0 s left\x1b\\" "\x1b]9;4;1;100\x1b\\"
                          HIDE DOWN CSI "2C" YELLOW "Hi" DOWN LEAVE CSI "23;2t" "\x1b]9;4;0;0\x1b\\");
}

// The padding is the database's business, not the terminal's: none of it
// reaches the terminal, and the sequences around it do.
TEST(TerminalRun, APaddedTerminalTypeGetsItsSequencesWithoutThePadding) {
    const testing_support::TempDir database;
    ASSERT_TRUE(padded_terminal::compile(database.path.string()));
    paddedDatabase = database.path.string();
    const PtyRun run = runOnPty(paddedTerminalRun);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.output.find("$<"), std::string::npos) << run.output;
    for (const std::string sequence : {"\x1b(B\x1b)0", "\x1b(0q", "\x1b(B", "\x1b[?12l\x1b[?25h"})
        EXPECT_NE(run.output.find(sequence), std::string::npos) << testing::PrintToString(sequence) << " in " << run.output;
}

}  // namespace
