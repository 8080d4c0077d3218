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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.arguments));
        EXPECT_EQ(app::parseOptions(c.arguments, nullptr).error, c.error);
    }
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
