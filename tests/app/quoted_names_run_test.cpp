// Every message that names a file, with names chosen to attack the terminal:
// each reaches standard error as one line that holds no control byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/run.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string hostileNames[] = {
    "x\x1b]0;PWNED\a",                // the window title
    "p\x1b]52;c;cm0gLXJmIH4K\a.ans",  // the clipboard
    "bell\a", "cr\rover", "two\nlines", "del\x7f", "c1\xc2\x9b" "2J", "c1\x9b" "2J", "bad\xff\xfe",
};

// The lines written to standard error by one run.
std::string stderrOf(const std::vector<std::string>& arguments) {
    fake::reset();
    ::testing::internal::CaptureStderr();
    app::run(arguments);
    return ::testing::internal::GetCapturedStderr();
}

void expectQuotedLines(const std::string& text, std::size_t lines, const std::string& name) {
    ASSERT_FALSE(text.empty()) << "nothing said for " << name;
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), lines) << text;
    EXPECT_EQ(text.back(), '\n');
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool lineEnd = c == '\n';
        EXPECT_TRUE(lineEnd || (c >= 0x20 && c < 0x7f)) << "byte " << int{c} << " in " << text;
    }
}

TEST(QuotedNamesRun, EveryMessageShowsAHostileNameQuoted) {
    testing_support::TempDir dir;
    const std::string input = dir.write("in.ans", "A\r\n");
    for (const std::string& name : hostileNames) {
        const std::string path = dir.file(name);
        expectQuotedLines(stderrOf({path, dir.file("out")}), 1, name);                  // the input
        expectQuotedLines(stderrOf({input, dir.file(name + "/out")}), 1, name);        // the output
        expectQuotedLines(stderrOf({"--view", path}), 1, name);                        // a picture to view
        expectQuotedLines(stderrOf({"--color=" + name, "--view", input}), 1, name);  // an option's value
    }
}

}  // namespace
