/*
 * Checks the error box, a window 5 rows high and 40 columns wide that shows a message, a code and
 * a prompt for Escape. The tests raise it through showErrorBox or by misusing a window operation,
 * then read the screen, the window stack and the beeps. With Escape queued, the box closes the
 * open windows and ends the run with status 2, which endStatus catches. With no Escape queued, the
 * wait runs out of keys and throws std::logic_error, which leaves the box on the screen and on the
 * stack to be examined.
 */
#include <stdexcept>

#include "tests/windows/window_test.h"
#include "windows/console/failure.h"

namespace window_test {
namespace {

using testing_support::attributeAt;
using testing_support::rowText;
using testing_support::textAt;
using windows::windowStack;

const std::string escape = "\x1b";

// The run's end status when the operation ends it; -1 when it does not.
template <typename Operation>
int endStatus(Operation operation) {
    // Only RunEnd becomes a status. The std::logic_error of a wait without keys passes through and
    // fails the test, so it can't be taken for -1.
    try {
        operation();
    } catch (const console::RunEnd& end) {
        return end.status;
    }
    return -1;
}

// Message and code line start at column 30 - length / 2. A message of 28 characters runs from 16
// to 43, one of 27 from 17 to 43, and an empty one has first 30 and last 29.
TEST_F(WindowTest, BoxShowsEachCodeWithItsMessage) {
    struct Case {
        std::string message;
        std::int16_t code;
        int messageFirst, messageLast;
        // The number keeps a place for its sign, blank for zero and above: code 1 makes 17
        // characters from column 22, code 10 makes 18 from column 21.
        std::string codeLine;
        int codeFirst;
    } cases[] = {
        {"Starting Column must be => 0", 1, 16, 43, "KTX Error code  1", 22},
        {"Starting column must be > 1", 2, 17, 43, "KTX Error code  2", 22},
        {"Start Column + Width must be <= 80", 3, 13, 46, "KTX Error code  3", 22},
        {"Start Column + Width must be < 80", 4, 14, 46, "KTX Error code  4", 22},
        {"Start Row must be => 0", 5, 19, 40, "KTX Error code  5", 22},
        {"Start Row must be <= 25", 6, 19, 41, "KTX Error code  6", 22},
        {"Ending row must be <= 26", 7, 18, 41, "KTX Error code  7", 22},
        {"Ending row must be < 25", 8, 19, 41, "KTX Error code  8", 22},
        {"Starting Column must be < 79", 9, 16, 43, "KTX Error code  9", 22},
        {"No Windows Open", 10, 23, 37, "KTX Error code  10", 21},
        {"Too Many Windows Open", 11, 20, 40, "KTX Error code  11", 21},
        {"Too many windows open", 11, 20, 40, "KTX Error code  11", 21},
        {"", -3, 30, 29, "KTX Error code -3", 22},
        {"No Windows Open", 0, 23, 37, "KTX Error code  0", 22},
        {"No Windows Open", -1, 23, 37, "KTX Error code -1", 22},
        {"No Windows Open", -10, 23, 37, "KTX Error code -10", 21},
        {"No Windows Open", -32768, 23, 37, "KTX Error code -32768", 20},
        {"No Windows Open", 32767, 23, 37, "KTX Error code  32767", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.message << "', code " << c.code);
        // The beep and window counts below are totals, so each case has to begin from nothing.
        freshWorld();
        start(1);
        // With no key to take, the box stays up to be read.
        EXPECT_THROW(windows::showErrorBox(c.message, c.code), std::logic_error);
        EXPECT_EQ(textAt(3, 10, 49), "\xC9" + repeated(13, 0xCD) + " E R R O R " + repeated(14, 0xCD) + "\xBB");
        EXPECT_EQ(attributeAt(3, 24), 7);
        std::string row4 = repeated(38, 0xFF);
        // The row text begins at column 11, so column 16 is index 5. An empty message replaces
        // nothing and leaves the filler whole.
        row4.replace(static_cast<std::size_t>(c.messageFirst - 11), c.message.size(), c.message);
        EXPECT_EQ(textAt(4, 11, 48), row4);
        const int codeLast = c.codeFirst + static_cast<int>(c.codeLine.size()) - 1;
        // One column more on either side must be filler, which catches a line that is too long or
        // shifted.
        EXPECT_EQ(textAt(5, c.codeFirst - 1, codeLast + 1), "\xFF" + c.codeLine + "\xFF");
        EXPECT_EQ(textAt(6, 25, 35), "\xFF" "Press ESC" "\xFF");
        EXPECT_EQ(textAt(7, 10, 49), "\xC8" + repeated(38, 0xCD) + "\xBC");
        // One beep for opening the box and one for announcing the error; closing would add a
        // third.
        EXPECT_EQ(beepCount(fake::tones()), 2);
        EXPECT_EQ(windowStack().openCount, 1);
    }
}

enum class Misuse { close, print, title, openSixth, popUpSixth };

void commit(Misuse misuse) {
    // Passes the position checks and lies on rows 12 to 14, clear of the box on rows 3 to 7, so
    // the box text can be read undisturbed.
    windows::WindowArguments window{12, 45, 3, 10, 7, 0, 1, 0, 0, -1, -1};
    // Five windows fill the stack. The other misuses need it empty, so they open nothing first.
    const bool full = misuse == Misuse::openSixth || misuse == Misuse::popUpSixth;
    for (int i = 0; full && i < 5; ++i) windows::openWindow(window);
    switch (misuse) {
        case Misuse::close: windows::closeWindow(); break;
        case Misuse::print: windows::printInWindow(1, "text"); break;
        case Misuse::title: windows::setWindowTitle(1, "text", -1, -1); break;
        case Misuse::openSixth: windows::openWindow(window); break;
        case Misuse::popUpSixth: windows::popUpWindow(window); break;
    }
}

TEST_F(WindowTest, MisuseOfEachOperationEndsInTheBox) {
    struct Case {
        Misuse misuse;
        std::string message;
        int openAfter;  // a full stack gives up its top window to the box
    } cases[] = {
        {Misuse::close, "No Windows Open", 1},
        {Misuse::print, "No Windows Open", 1},
        {Misuse::title, "No Windows Open", 1},
        {Misuse::openSixth, "Too Many Windows Open", 5},
        {Misuse::popUpSixth, "Too many windows open", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "misuse " << static_cast<int>(c.misuse) << ": " << c.message);
        freshWorld();
        start(1);
        EXPECT_THROW(commit(c.misuse), std::logic_error);
        const int first = 30 - static_cast<int>(c.message.size()) / 2;
        EXPECT_EQ(textAt(4, first, first + static_cast<int>(c.message.size()) - 1), c.message);
        EXPECT_EQ(windowStack().openCount, c.openAfter);
        // Width 40 shows that the top slot holds the box and not one of the windows of width 10.
        EXPECT_EQ(windowStack().slots[static_cast<std::size_t>(c.openAfter)].width, 40);
    }
}

TEST_F(WindowTest, BoxOverFiveWindowsClosesTheTopFirstAndAllAfterEscape) {
    start(1);
    paintScreen();
    const auto before = screenNow();
    for (std::int16_t i = 1; i <= 5; ++i) {
        // The windows overlap, the first on rows 2 to 7 and the second on rows 4 to 9, so the
        // screen comes back whole only if they close from the top down. Only the fifth has its
        // beep flag set.
        windows::WindowArguments window{static_cast<std::int16_t>(2 * i), static_cast<std::int16_t>(5 * i), 6, 30,
                                        7, 1, 1, 2, static_cast<std::int16_t>(i == 5 ? 1 : 0), -1, -1};
        windows::openWindow(window);
    }
    fake::pushKey(escape);
    EXPECT_EQ(endStatus([] { windows::showErrorBox("Too Many Windows Open", 11); }), 2);
    EXPECT_EQ(windowStack().openCount, 0);
    // Slots count from 1, and a closed window must leave no saved cells behind.
    for (std::size_t slot = 1; slot <= 5; ++slot) EXPECT_TRUE(windowStack().slots[slot].savedChars.empty()) << slot;
    EXPECT_EQ(screenNow(), before);
    // The top window opened and closed, the box opened, announced and closed.
    EXPECT_EQ(beepCount(fake::tones()), 5);
}

TEST_F(WindowTest, BoxWithNoWindowOpenLeavesTheScreenAsItWas) {
    start(1);
    paintScreen();
    const auto before = screenNow();
    fake::pushKey(escape);
    EXPECT_EQ(endStatus([] { windows::showErrorBox("No Windows Open", 10); }), 2);
    EXPECT_EQ(screenNow(), before);
    EXPECT_EQ(windowStack().openCount, 0);
    EXPECT_EQ(beepCount(fake::tones()), 3);
}

// Keys with and without a character code, and Escape twice in one key string.
std::vector<std::string> keysOtherThanEscape() {
    // The explicit length 2 keeps the leading zero byte, which would otherwise end the string at
    // once. The doubled Escape checks that the whole key string is compared, not just its first
    // character.
    return {"a", std::string("\0;", 2), std::string("\0H", 2), "\r", escape + escape};
}

TEST_F(WindowTest, EveryKeyButEscapeIsTakenAndIgnored) {
    start(1);
    for (const std::string& key : keysOtherThanEscape()) fake::pushKey(key);
    // All five keys are taken without ending the run; the exception comes from the next wait, when
    // the queue is empty.
    EXPECT_THROW(windows::showErrorBox("No Windows Open", 10), std::logic_error) << "no Escape came";
    EXPECT_EQ(fake::keysWaiting(), 0);
    EXPECT_EQ(windowStack().openCount, 1);
    EXPECT_EQ(textAt(6, 26, 34), "Press ESC");
}

TEST_F(WindowTest, EscapeAfterOtherKeysEndsTheRunAndLeavesTheNextKey) {
    start(1);
    for (const std::string& key : keysOtherThanEscape()) fake::pushKey(key);
    fake::pushKey(escape);
    fake::pushKey("z");
    EXPECT_EQ(endStatus([] { windows::showErrorBox("No Windows Open", 10); }), 2);
    EXPECT_EQ(fake::keysWaiting(), 1) << "the key after Escape stays";
}

}  // namespace
}  // namespace window_test
