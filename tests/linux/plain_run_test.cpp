// The real back end in plain mode (TERM=dumb), with standard input replaced
// by a pipe the test writes into.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <utility>

#include "windows/console/failure.h"
#include "windows/console/platform.h"

namespace {

using console::ScreenCell;

// 2^20 / 32 is 32768 ticks, about 1800 seconds at the PC timer's 18.2 ticks a second, so no such
// tone ends while a test runs.
constexpr std::int64_t halfAnHour = std::int64_t{1} << 20;  // units of 1/32 tick

// SetUp starts the back end and TearDown finishes it, so a test that calls start or finish itself
// does so on top of those calls.
struct PlainRun : ::testing::Test {
    int savedInput = -1;
    int keyboard = -1;  // the write end of standard input
    // Read before the first start, so it holds the SIGINT action that finish has to bring back.
    struct sigaction breakBefore{};
    ScreenCell cells[console::screenCellCount];

    void SetUp() override {
        ::setenv("TERM", "dumb", 1);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // Kept so that TearDown can put the real standard input back. Once the spare read end is
        // closed, descriptor 0 alone reads the pipe.
        savedInput = ::dup(STDIN_FILENO);
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
        keyboard = ends[1];
        std::fill(std::begin(cells), std::end(cells), ScreenCell{' ', 0x07});
        ::sigaction(SIGINT, nullptr, &breakBefore);
        platform::start();
    }

    void TearDown() override {
        platform::finish(cells, 1, 1);
        // It is -1 once a test has closed the write end itself; closing it again could hit a
        // descriptor reused since.
        if (keyboard >= 0) ::close(keyboard);
        ::dup2(savedInput, STDIN_FILENO);
        ::close(savedInput);
    }

    void type(std::string_view bytes) const {
        ASSERT_EQ(::write(keyboard, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Rows count from 1 and the text begins in the first column: row 2 starts at index
    // screenColumns. Nothing stops a long text from running on into the next row.
    void put(int row, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            cells[(row - 1) * console::screenColumns + static_cast<int>(i)] = {static_cast<std::uint8_t>(text[i]), 0x1E};
    }
};

// The status a wait ends the run with; -1 when it returned.
template <typename Wait>
int runEndStatus(Wait wait) {
    // Only RunEnd is caught; any other exception goes on to the test framework.
    try {
        wait();
    } catch (const console::RunEnd& end) {
        return end.status;
    }
    return -1;
}

TEST_F(PlainRun, StartTellsTheTopLeftCorner) {
    const platform::CursorPosition at = platform::start();
    EXPECT_EQ(at.row, 1);
    EXPECT_EQ(at.column, 1);
}

TEST_F(PlainRun, EveryKeyWaitingIsTakenAndNothingWaits) {
    EXPECT_FALSE(platform::keyWaiting());
    EXPECT_EQ(platform::takeKey(), "");
    // Six bytes make three keys: a letter, the three-byte Up sequence and a two-byte UTF-8
    // character.
    type("a\x1b[A\xc3\xa9");
    EXPECT_TRUE(platform::keyWaiting());
    EXPECT_EQ(platform::takeKey(), "a");
    // The length is given because the key starts with a NUL, which would end a plain literal.
    EXPECT_EQ(platform::takeKey(), std::string("\0H", 2));
    // U+00E9 is 82h in code page 437.
    EXPECT_EQ(platform::takeKey(), "\x82");
    EXPECT_EQ(platform::takeKey(), "");
    EXPECT_FALSE(platform::keyWaiting());
}

TEST_F(PlainRun, ALoneEscapeIsAKeyOnceItsWaitIsOver) {
    // The byte could also begin a sequence such as ESC [ A, so it counts as a key only when
    // nothing follows it in time.
    type("\x1b");
    platform::waitForKey();
    EXPECT_EQ(platform::takeKey(), "\x1b");
}

TEST_F(PlainRun, WaitForKeySleepsUntilAKeyComes) {
    std::thread typist([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        type("k");
    });
    platform::waitForKey();
    typist.join();
    EXPECT_EQ(platform::takeKey(), "k");
}

TEST_F(PlainRun, ClearKeysDropsTheWaitingKeys) {
    // The input ends inside a sequence. If clearKeys kept that beginning, the A typed later would
    // complete it and come out as the Up key.
    type("xyz\x1b[");
    ASSERT_TRUE(platform::keyWaiting());
    platform::clearKeys();
    EXPECT_FALSE(platform::keyWaiting());
    type("A");
    EXPECT_EQ(platform::takeKey(), "A") << "the sequence begun was dropped too";
}

TEST_F(PlainRun, CtrlCIsNotedOnce) {
    EXPECT_FALSE(platform::takeBreak());
    // raise returns only after the handler has run, so the break is already noted on the next
    // line.
    std::raise(SIGINT);
    EXPECT_TRUE(platform::takeBreak());
    EXPECT_FALSE(platform::takeBreak());
    EXPECT_FALSE(platform::keyWaiting()) << "Ctrl+Break never enters the key buffer";
}

TEST_F(PlainRun, ATerminationSignalEndsEveryWait) {
    struct Case {
        const char* name;
        int signal;
        // Takes the write end by reference because a lambda with captures cannot become a function
        // pointer. The end-of-input case leaves -1 in it for TearDown, and the cases after it run
        // with the input at its end.
        void (*prepare)(int& keyboardWriteEnd);
        void (*wait)();
    };
    const Case cases[] = {
        {"waitTicks", SIGTERM, [](int&) {}, [] { platform::waitTicks(1'000'000); }},
        {"waitTicks on Ctrl+C", SIGINT, [](int&) {}, [] { platform::waitTicks(1'000'000); }},
        {"waitForKey", SIGHUP, [](int&) {}, [] { platform::waitForKey(); }},
        {"waitForKey at the end of input", SIGTERM,
         [](int& keyboardWriteEnd) { ::close(std::exchange(keyboardWriteEnd, -1)); }, [] { platform::waitForKey(); }},
        {"drainTones", SIGQUIT, [](int&) { platform::queueTone(440, halfAnHour); }, [] { platform::drainTones(); }},
        {"drainTones on Ctrl+C", SIGINT, [](int&) { platform::queueTone(440, halfAnHour); },
         [] { platform::drainTones(); }},
        {"queueTone on a full queue", SIGTERM,
         [](int&) {
             // Fills each place, so the one tone queued by the wait has to wait for room.
             for (int i = 0; i < platform::toneQueueCapacity; ++i) platform::queueTone(440, halfAnHour);
         },
         [] { platform::queueTone(440, 1); }},
    };
    for (const Case& c : cases) {
        platform::start();
        c.prepare(keyboard);
        // The signal comes before the wait begins, so the wait must notice one already noted and
        // not just one that interrupts it.
        std::raise(c.signal);
        // SIGTERM is 15 and gives 143; SIGINT is 2 and gives 130.
        EXPECT_EQ(runEndStatus(c.wait), 128 + c.signal) << c.name;
        platform::finish(cells, 1, 1);
    }
}

TEST_F(PlainRun, ASignalFromElsewhereWakesASleepingWait) {
    for (const int signal : {SIGTERM, SIGINT}) {
        platform::start();
        // kill addresses the process, so the kernel may run the handler on either thread; the wait
        // must wake even when its own thread was not interrupted.
        std::thread sender([signal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::kill(::getpid(), signal);
        });
        const int status = runEndStatus([] { platform::waitTicks(1'000'000); });
        sender.join();
        EXPECT_EQ(status, 128 + signal) << signal;
    }
}

TEST_F(PlainRun, CtrlCDuringAWaitEndsTheRunAndDropsTheKeys) {
    type("ab");
    ASSERT_TRUE(platform::keyWaiting());
    std::raise(SIGINT);
    EXPECT_EQ(runEndStatus([] { platform::waitTicks(1'000'000); }), 130);
    EXPECT_FALSE(platform::keyWaiting());
}

TEST_F(PlainRun, TheQueueHoldsThirtyTwoTones) {
    EXPECT_FALSE(platform::toneQueueFull());
    // Counts from 1 to queue one tone fewer than the capacity. The tone now sounding still holds
    // its place, so the next one fills the queue.
    for (int i = 1; i < platform::toneQueueCapacity; ++i) platform::queueTone(440, halfAnHour);
    EXPECT_FALSE(platform::toneQueueFull());
    platform::queueTone(440, halfAnHour);
    EXPECT_TRUE(platform::toneQueueFull());
    // TearDown's finish must not wait for the half hours to sound.
}

TEST_F(PlainRun, DrainTonesReturnsOnceTheLastToneHasSounded) {
    platform::queueTone(440, 3);
    platform::queueTone(880, 3);
    platform::drainTones();
    EXPECT_FALSE(platform::toneQueueFull());
    // Leaves exactly one place free. Had a drained tone kept its place, the queue would now be
    // full.
    for (int i = 0; i < platform::toneQueueCapacity - 1; ++i) platform::queueTone(440, halfAnHour);
    EXPECT_FALSE(platform::toneQueueFull()) << "the drained tones have left the queue";
}

TEST_F(PlainRun, FinishTwiceGivesBackTheSignalsOnce) {
    platform::finish(cells, 1, 1);
    platform::finish(cells, 1, 1);
    struct sigaction after{};
    ::sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, breakBefore.sa_handler);
}

// Standard output goes to a pipe for the one test that reads it.
TEST_F(PlainRun, TextLinesAndTheFinalScreenWithoutEscapes) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const int savedOutput = ::dup(STDOUT_FILENO);
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[1]);
    // Bytes 01h and 1Bh must come out as their code page 437 glyphs, the second as an arrow and
    // not as a raw escape.
    platform::streamText("Usage \x01\x1b");
    platform::streamLineEnd();
    platform::screenCleared(0x07);
    put(2, "HI \xC9");
    platform::present(cells, 2, 5);
    platform::finish(cells, 2, 5);
    // The repeated finish must not write the screen a second time.
    platform::finish(cells, 2, 5);
    ::dup2(savedOutput, STDOUT_FILENO);
    ::close(savedOutput);
    std::string output(4096, '\0');
    // Both write ends are closed by now, so the read returns 0 and does not hang if nothing was
    // written.
    const ssize_t count = ::read(ends[0], output.data(), output.size());
    ::close(ends[0]);
    output.resize(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    // The first line is the streamed text, the empty one is screen row 1, and the last is row 2
    // without its colours.
    EXPECT_EQ(output, "Usage ☺←\n\nHI ╔\n");
}

}  // namespace
