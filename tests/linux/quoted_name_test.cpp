// Names shown on the terminal: a table of hostile names, each with the form
// it must take, and the rule behind them all: no byte below 0x20, no DEL,
// no C1 control and nothing the locale cannot show is left as itself.
#include <gtest/gtest.h>

#include <string>

#include "windows/console/linux/quoted_name.h"

namespace {

struct Case {
    std::string name;
    bool utf8;
    std::string shown;
};

const Case cases[] = {
    {"art.ans", true, "art.ans"},
    {"dir/ART-1_%+,=@:.ANS", true, "dir/ART-1_%+,=@:.ANS"},
    {"caf\xc3\xa9.ans", true, "caf\xc3\xa9.ans"},
    {"caf\xc3\xa9.ans", false, "'caf'$'\\303\\251''.ans'"},
    {"art.~1~", true, "art.~1~"},
    {"~user", true, "'~user'"},
    {"", true, "''"},
    {"my art.ans", true, "'my art.ans'"},
    {"it's", true, "'it'\\''s'"},
    {"'", true, "\\'"},
    // OSC 0 sets the window title, OSC 52 the clipboard.
    {"x\x1b]0;PWNED\a", true, "'x'$'\\033'']0;PWNED'$'\\a'"},
    {"p\x1b]52;c;cm0gLXJmIH4K\a.ans", true, "'p'$'\\033'']52;c;cm0gLXJmIH4K'$'\\a''.ans'"},
    {"a\rb", true, "'a'$'\\r''b'"},
    {"two\nlines", true, "'two'$'\\n''lines'"},
    {"\t\b\v\f", true, "$'\\t\\b\\v\\f'"},
    {"del\x7f", true, "'del'$'\\177'"},
    // C1 controls: CSI and OSC as single bytes, and as UTF-8 characters.
    {"c1\x9b" "2J", false, "'c1'$'\\233''2J'"},
    {"c1\xc2\x9b" "2J", true, "'c1'$'\\302\\233''2J'"},
    {"osc\xc2\x9d" "0;T\xc2\x9c", true, "'osc'$'\\302\\235''0;T'$'\\302\\234'"},
    // Invalid UTF-8: a stray continuation, a lead cut short, an overlong
    // slash, a surrogate, beyond U+10FFFF.
    {"\x80", true, "$'\\200'"},
    {"a\xe2\x82", true, "'a'$'\\342\\202'"},
    {"\xc0\xaf", true, "$'\\300\\257'"},
    {"\xed\xa0\x80", true, "$'\\355\\240\\200'"},
    {"\xf4\x90\x80\x80", true, "$'\\364\\220\\200\\200'"},
    {"\xe2\x82\xac\xf0\x9f\x8e\xa8", true, "\xe2\x82\xac\xf0\x9f\x8e\xa8"},
};

bool showsAControl(const std::string& text, bool utf8) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || (!utf8 && c >= 0x80)) return true;
        // U+0080-U+009F in UTF-8.
        if (utf8 && c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0) return true;
    }
    return false;
}

TEST(QuotedName, EachHostileNameTakesItsQuotedForm) {
    for (const Case& c : cases) {
        const std::string shown = backend::quoteName(c.name, c.utf8);
        EXPECT_EQ(shown, c.shown) << "utf8 " << c.utf8;
        EXPECT_FALSE(showsAControl(shown, c.utf8)) << shown;
    }
}

// The shell reads every quoted form back as the name itself.
TEST(QuotedName, TheShellReadsTheNameBack) {
    for (const Case& c : cases) {
        const std::string command = "printf %s " + backend::quoteName(c.name, c.utf8);
        FILE* shell = ::popen(("bash -c \"$(cat <<'KORVANTI_END'\n" + command + "\nKORVANTI_END\n)\"").c_str(), "r");
        ASSERT_NE(shell, nullptr);
        std::string read;
        char buffer[256];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, shell)) > 0;) read.append(buffer, got);
        EXPECT_EQ(::pclose(shell), 0);
        EXPECT_EQ(read, c.name) << backend::quoteName(c.name, c.utf8);
    }
}

}  // namespace
