// The progress beside the screen: its text, and the sequences that show it
// on each kind of terminal.
#include "windows/console/linux/progress_title.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "windows/console/linux/terminal_facts.h"
#include "windows/console/platform.h"

namespace {

TEST(ProgressTitle, TheTextHoldsTheCountTheTotalAndTheTimeLeft) {
    // 790 s is 13 times 60 plus 10; below a minute, as in the next line, the minutes are left out.
    EXPECT_EQ(backend::progressTitle(120, 3000, 790), "korvanti: 120 of 3000 lines, 13 min 10 s left");
    EXPECT_EQ(backend::progressTitle(299, 300, 59), "korvanti: 299 of 300 lines, 59 s left");
    EXPECT_EQ(backend::progressTitle(300, 300, 0), "korvanti: 300 of 300 lines, 0 s left");
    // A total of 0 means that it is not known, so both the total and the time left are dropped.
    EXPECT_EQ(backend::progressTitle(7, 0, 0), "korvanti: 7 lines");
}

backend::TerminalFacts factsWith(std::string titleStart, std::string titleEnd, bool progressBar) {
    backend::TerminalFacts facts = backend::standardFacts();
    facts.titleStart = std::move(titleStart);
    facts.titleEnd = std::move(titleEnd);
    facts.progressBar = progressBar;
    return facts;
}

TEST(ProgressTitle, EachTerminalGetsWhatItTakes) {
    const backend::TerminalFacts title = factsWith("\x1b]2;", "\x07", false);
    const backend::TerminalFacts bar = factsWith("", "", true);
    const backend::TerminalFacts both = factsWith("\x1b]2;", "\x07", true);
    struct Case {
        const char* name;
        const backend::TerminalFacts& facts;
        int total;
        std::string expected;
    };
    const Case cases[] = {
        {"neither", backend::standardFacts(), 300, ""},
        {"title", title, 300, "\x1b]2;korvanti: 150 of 300 lines, 41 s left\x07"},
        {"bar", bar, 300, "\x1b]9;4;1;50\x1b\\"},
        {"bar without a total: busy", bar, 0, "\x1b]9;4;3;0\x1b\\"},
        {"both", both, 300, "\x1b]2;korvanti: 150 of 300 lines, 41 s left\x07\x1b]9;4;1;50\x1b\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(backend::progressSequences(c.facts, 150, c.total, 41), c.expected) << c.name;
        // A terminal that is sent nothing is asked for no total either.
        backend::setTerminalFacts(c.facts);
        // showsProgress takes no argument: it answers for the facts set just before, so the two
        // calls must stay in this order.
        EXPECT_EQ(platform::showsProgress(), !c.expected.empty()) << c.name;
    }
    // The facts set in the loop would outlast this test, so the standard ones are put back for
    // tests that run later in the same process.
    backend::setTerminalFacts(backend::standardFacts());
}

// The status line of the database, or xterm's OSC 2; the bar where the
// terminal's environment says it draws one.
TEST(ProgressTitle, TheTerminalsThatTakeATitleOrABar) {
    const struct {
        const char* term;
        const char* start;
        const char* end;
    } cases[] = {
        {"xterm-256color", "\x1b]2;", "\x1b\\"},
        {"rxvt-unicode-256color", "\x1b]2;", "\x07"},
        {"tmux-256color", "\x1b]0;", "\x07"},
        {"vt100", "", ""},
        {"linux", "", ""},
    };
    ::unsetenv("WT_SESSION");
    ::unsetenv("ConEmuANSI");
    // Both variables are cleared first, because the terminal the tests are started from may set
    // them and the check for no bar would then fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        const backend::TerminalFacts facts = backend::readTerminalFacts(c.term);
        EXPECT_EQ(facts.titleStart, c.start);
        EXPECT_EQ(facts.titleEnd, c.end);
        EXPECT_FALSE(facts.progressBar);
    }
    ::setenv("WT_SESSION", "0d5e-11", 1);
    // The same terminal name gave no bar in the loop, so the variable alone makes the difference.
    // It is removed again so that the next check rests on ConEmuANSI only.
    EXPECT_TRUE(backend::readTerminalFacts("xterm-256color").progressBar);
    ::unsetenv("WT_SESSION");
    ::setenv("ConEmuANSI", "ON", 1);
    EXPECT_TRUE(backend::readTerminalFacts("xterm-256color").progressBar);
    ::unsetenv("ConEmuANSI");
}

}  // namespace
