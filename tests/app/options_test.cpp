// The options taken out of the command line, and what is left as file names.
#include "app/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using app::ColorWhen;
using Arguments = std::vector<std::string>;

std::string shown(const Arguments& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += "[" + argument + "]";
    return text;
}

// The options as one line, so that a case states them all and a difference shows.
std::string summary(const app::Options& options) {
    std::string text = "files=" + shown(options.files);
    if (options.help) text += " help";
    if (options.version) text += " version";
    if (options.fast) text += " fast";
    if (options.fit) text += " fit";
    if (options.dryRun) text += " dry-run";
    if (options.view) text += " view=" + *options.view;
    if (options.png) text += " png=" + *options.png;
    if (options.color == ColorWhen::always) text += " color=always";
    if (options.color == ColorWhen::never) text += " color=never";
    return text;
}

TEST(OptionsTest, OursAreTakenOutAndEverythingElseStaysAFileName) {
    struct Case {
        Arguments arguments;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "files="},
        {{"a.ans", "b.ans"}, "files=[a.ans][b.ans]"},
        // /C is a file-name argument wherever it stands; the splice decides.
        {{"/C", "a", "b"}, "files=[/C][a][b]"},
        {{"a", "/C", "b"}, "files=[a][/C][b]"},
        {{"a", "b", "/C"}, "files=[a][b][/C]"},
        {{"--fast", "a", "b", "/c"}, "files=[a][b][/c] fast"},
        {{"a", "--fast", "b", "/C"}, "files=[a][b][/C] fast"},
        {{"a", "b", "/C", "--fast"}, "files=[a][b][/C] fast"},
        // Four and five arguments: options leave as many file names as remain.
        {{"a", "b", "/C", "d"}, "files=[a][b][/C][d]"},
        {{"a", "b", "/C", "d", "e"}, "files=[a][b][/C][d][e]"},
        {{"--fast", "a", "b", "/C", "d"}, "files=[a][b][/C][d] fast"},
        {{"--fit", "a", "b", "/C", "--fast"}, "files=[a][b][/C] fast fit"},
        {{"--help"}, "files= help"},
        {{"-h", "a"}, "files=[a] help"},
        {{"--version"}, "files= version"},
        {{"-V"}, "files= version"},
        // -- ends the options: a file may be named like one.
        {{"--", "--view", "b"}, "files=[--view][b]"},
        {{"--fast", "--", "-h", "--", "/C"}, "files=[-h][--][/C] fast"},
        {{"a", "--", "--fast"}, "files=[a][--fast]"},
        // Not ours: unknown long options, abbreviations, other short ones,
        // a lone dash and the empty argument are file names.
        {{"--something", "--hel", "-v", "-x", "-", ""}, "files=[--something][--hel][-v][-x][-][]"},
        {{"--Help", "-hV"}, "files=[--Help][-hV]"},
        {{"--view", "art.ans"}, "files= view=art.ans"},
        {{"--view=art.ans"}, "files= view=art.ans"},
        {{"--view", "--fast"}, "files= view=--fast"},
        {{"--png", "p.png", "art.ans"}, "files=[art.ans] png=p.png"},
        {{"--png=p.png", "art.ans"}, "files=[art.ans] png=p.png"},
        {{"--fit", "a", "b"}, "files=[a][b] fit"},
        {{"--color", "--view", "x"}, "files= view=x color=always"},
        {{"--color", "a"}, "files=[a] color=always"},
        {{"--color=always"}, "files= color=always"},
        {{"--color=never"}, "files= color=never"},
        {{"--color=never", "--color=auto"}, "files="},
        {{"-n", "a", "b"}, "files=[a][b] dry-run"},
        {{"a", "b", "--dry-run", "--fit"}, "files=[a][b] fit dry-run"},
        // Switches may be repeated; --help and --version answer whatever
        // else is given, pairs that cannot go together included.
        {{"--fast", "--fast", "-n", "--dry-run"}, "files= fast dry-run"},
        {{"--help", "--view", "a", "--png", "b"}, "files= help view=a png=b"},
        {{"-V", "--fit", "--png", "b"}, "files= version fit png=b"},
        {{"--fast", "--color=never", "--view", "a"}, "files= fast view=a color=never"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.arguments));
        const app::Options options = app::parseOptions(c.arguments, nullptr);
        EXPECT_EQ(options.error, "");
        EXPECT_EQ(summary(options), c.expected);
    }
}

TEST(OptionsTest, AMalformedOptionOfOursIsOneLineOfError) {
    struct Case {
        Arguments arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--view"}, "korvanti: option '--view' needs a file name"},
        {{"a", "--png"}, "korvanti: option '--png' needs a file name"},
        {{"--view="}, "korvanti: option '--view' needs a file name"},
        {{"--color=sometimes"}, "korvanti: invalid value 'sometimes' for '--color': use auto, always or never"},
        {{"--color="}, "korvanti: invalid value '' for '--color': use auto, always or never"},
        {{"--fast=1"}, "korvanti: option '--fast' takes no value"},
        {{"--help=me", "a", "b"}, "korvanti: option '--help' takes no value"},
        {{"--dry-run=yes", "a", "b"}, "korvanti: option '--dry-run' takes no value"},
        // One file for each: a second would go unused.
        {{"--png", "a.png", "--png", "b.png", "x"}, "korvanti: option '--png' given twice: one file only"},
        {{"--view", "A", "--view=B"}, "korvanti: option '--view' given twice: one file only"},
        // Options that cannot go together, whatever their order.
        {{"--view", "A", "--png", "X.png"}, "korvanti: '--view' and '--png' cannot go together"},
        {{"--png", "X.png", "--view", "A"}, "korvanti: '--png' and '--view' cannot go together"},
        {{"--fit", "--png", "X.png", "A"}, "korvanti: '--fit' cannot go with '--png'"},
        {{"--view", "A", "--fit"}, "korvanti: '--fit' cannot go with '--view'"},
        {{"-n", "--view", "A"}, "korvanti: '--dry-run' cannot go with '--view'"},
        {{"--png", "X.png", "A", "--dry-run"}, "korvanti: '--dry-run' cannot go with '--png'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.arguments));
        EXPECT_EQ(app::parseOptions(c.arguments, nullptr).error, c.error);
    }
}

TEST(OptionsTest, ANameCloseToOneOfOursStaysAFileNameWithAHint) {
    struct Case {
        Arguments arguments;
        std::vector<std::string> meant;  // one a hint, in order
    };
    const Case cases[] = {
        {{"--fitt", "a", "b"}, {"--fit"}},
        {{"-v"}, {"-V"}},
        {{"--veiw", "a"}, {"--view"}},
        {{"-H", "--hel", "--Help"}, {"-h", "--help", "--help"}},
        {{"--dryrun", "-N", "a"}, {"--dry-run", "-n"}},
        {{"--colour=always", "-view", "--versoin"}, {"--color", "--view", "--version"}},
        {{"--fsat", "--pgn", "a"}, {"--fast", "--png"}},
        // Two letters astray only in the longest names.
        {{"--versn", "--dryrn", "--fxx", "--vw"}, {"--version", "--dry-run"}},
        // Not close to any: every short form is one letter from the others.
        {{"--something", "-x", "-c", "-", "", "a.ans", "-hV", "--vue"}, {}},
        // After -- or as an option's value a name is only a name.
        {{"--", "--fitt", "-v"}, {}},
        {{"--view", "--veiw"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.arguments));
        const app::Options options = app::parseOptions(c.arguments, nullptr);
        EXPECT_EQ(options.error, "");
        std::vector<std::string> meant;
        for (const std::string& hint : options.hints) {
            EXPECT_EQ(hint.substr(0, 11), "korvanti: '");
            EXPECT_NE(hint.find("' is taken as a file name; did you mean "), std::string::npos) << hint;
            meant.push_back(hint.substr(hint.rfind(' ') + 1, hint.size() - hint.rfind(' ') - 2));
        }
        EXPECT_EQ(meant, c.meant);
    }
    EXPECT_EQ(app::parseOptions({"--fitt"}, nullptr).hints,
              (Arguments{"korvanti: '--fitt' is taken as a file name; did you mean --fit?"}));
}

// Each line of the list names forms the parser takes as options, values
// where the line shows one, and every option the parser knows has its line.
TEST(OptionsTest, TheListShowsEveryOptionTheParserTakes) {
    const std::string list = app::optionList();
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < list.size(); at = list.find('\n', at) + 1)
        lines.push_back(list.substr(at, list.find('\n', at) - at));
    std::vector<std::string> forms;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 79U);
        const std::size_t start = line.find_first_not_of(' ');
        const std::size_t end = line.find("  ", start);
        ASSERT_NE(end, std::string::npos);
        const std::string form = line.substr(start, end - start);
        Arguments arguments;
        for (std::size_t at = form.find_first_not_of(' '); at != std::string::npos;
             at = form.find_first_not_of(' ', form.find(' ', at))) {
            std::string word = form.substr(at, form.find(' ', at) - at);
            if (word.back() == ',') word.pop_back();
            if (word.ends_with("[=WHEN]")) word.replace(word.size() - 7, 7, "=never");
            if (word.ends_with("[=CONTROL]")) word.replace(word.size() - 10, 10, "=simple");
            arguments.push_back(word);
            if (word.starts_with("-")) forms.push_back(word.substr(0, word.find('=')));
        }
        // A form alone, with its value where it takes one, leaves no file name.
        for (const std::string& word : arguments) {
            if (!word.starts_with("-")) continue;
            Arguments alone{word};
            if (arguments.size() > 1 && !arguments.back().starts_with("-")) alone.push_back(arguments.back());
            const app::Options options = app::parseOptions(alone, nullptr);
            EXPECT_EQ(options.error, "") << word;
            EXPECT_TRUE(options.files.empty()) << word;
        }
    }
    const Arguments expected{"-h", "--help", "-V", "--version", "-n", "--dry-run", "--fast", "--fit",
                             "--view", "--png", "--color", "-b", "--backup", "--"};
    EXPECT_EQ(forms, expected);
}

TEST(OptionsTest, TheEnvironmentAsksForTheFastPace) {
    struct Case {
        const char* variable;
        bool fast;
    };
    const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable == nullptr ? "unset" : c.variable);
        const app::Options options = app::parseOptions({"a", "b"}, c.variable);
        EXPECT_EQ(options.fast, c.fast);
        EXPECT_EQ(options.files, (Arguments{"a", "b"}));
    }
}

}  // namespace
