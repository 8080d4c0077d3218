#pragma once
// The options a Linux user types, taken out of the command line before the
// arguments are split as file names. Only our own spellings are options:
// any other argument, "--something" included, stays a file name, and "--"
// makes everything after it a file name. One table of OptionSpec rows
// (options.cpp) drives the parsing and the list that --help prints.
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class ColorWhen { automatic, always, never };

struct Options {
    bool help = false;     // --help, -h
    bool version = false;  // --version, -V
    bool dryRun = false;   // --dry-run, -n
    bool fast = false;     // --fast, or KORVANTI_FAST in the environment
    bool fit = false;      // --fit
    std::optional<std::string> view;  // --view FILE
    std::optional<std::string> png;   // --png PICTURE.png
    ColorWhen color = ColorWhen::automatic;  // --color[=WHEN]
    std::optional<std::string> backup;       // --backup[=CONTROL], -b: "" for the bare form
    std::vector<std::string> files;  // every other argument, in order
    // A malformed option of ours, or two that cannot go together, as the one
    // line to show; empty when none.
    std::string error;
    // For a file-name argument spelled almost as one of our options, the
    // line that names the option meant; the run itself takes it as a name.
    std::vector<std::string> hints;
};

// fastVariable is the value of KORVANTI_FAST, or null when it is not set.
Options parseOptions(const std::vector<std::string>& arguments, const char* fastVariable);

// One line an option, from the same table the parsing reads, each ended by a
// line feed: "  -n, --dry-run  ...".
std::string optionList();

// What --version prints.
const char* versionText();

}  // namespace app
