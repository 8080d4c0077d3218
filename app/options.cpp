#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/error_kind.h"

namespace app {
namespace {

// The runs an option belongs in: the splice (its dry run too), --view's
// picture as text, --png's preview.
enum Runs : unsigned { spliceRun = 1, viewRun = 2, pngRun = 4, everyRun = spliceRun | viewRun | pngRun };

// Long options follow the GNU forms: "--view FILE" or "--view=FILE" for a
// value that must be there, only "--color=WHEN" for one that may be left
// out, so a bare --color never swallows the file name after it. Short forms
// are whole arguments and take no value.
enum class Takes { nothing, value, attachedValue };

struct OptionSpec;

// The options so far, and what the rows given have to know of each other.
struct Parse {
    Options options;
    std::vector<const OptionSpec*> given;
    bool optionsEnded = false;
};

// Stores an option's value (none when it was left out); returns why it
// cannot, or "".
using Store = std::string (*)(Parse& parse, const OptionSpec& row, const std::optional<std::string>& value);

struct OptionSpec {
    std::string_view longName;   // "--view"; empty for a short form alone
    std::string_view shortName;  // "-h"; empty when there is none
    Takes takes;
    Store store;
    std::string_view valueName;  // as the list shows the value
    std::string_view help;       // the list's one line
    unsigned runs = everyRun;
    bool choosesRun = false;  // the run is this option's own (runs holds one)
};

std::string quoted(std::string_view name) { return markedName(std::string(name)); }

// The name a message calls an option by.
std::string_view nameOf(const OptionSpec& row) { return row.longName.empty() ? row.shortName : row.longName; }

template <bool Options::*flag>
std::string turnOn(Parse& parse, const OptionSpec&, const std::optional<std::string>&) {
    parse.options.*flag = true;
    return {};
}

// One file a run: a second one would leave the first unused.
template <std::optional<std::string> Options::*file>
std::string takeFileName(Parse& parse, const OptionSpec& row, const std::optional<std::string>& value) {
    if (!value || value->empty()) return "option " + quoted(nameOf(row)) + " needs a file name";
    if (parse.options.*file) return "option " + quoted(nameOf(row)) + " given twice: one file only";
    parse.options.*file = *value;
    return {};
}

std::optional<ColorWhen> colorWhen(std::string_view when) {
    if (when == "auto") return ColorWhen::automatic;
    if (when == "always") return ColorWhen::always;
    if (when == "never") return ColorWhen::never;
    return std::nullopt;
}

// The last one given counts, as with the tools that have --color.
std::string takeColorWhen(Parse& parse, const OptionSpec& row, const std::optional<std::string>& value) {
    const std::optional<ColorWhen> when = value ? colorWhen(*value) : ColorWhen::always;
    if (!when) return "invalid value " + quoted(*value) + " for " + quoted(nameOf(row)) + ": use auto, always or never";
    parse.options.color = *when;
    return {};
}

// The method's word as given ("" for the bare form), for the run to choose
// by, VERSION_CONTROL with it.
std::string takeBackupControl(Parse& parse, const OptionSpec&, const std::optional<std::string>& value) {
    parse.options.backup = value.value_or("");
    return {};
}

std::string endOptions(Parse& parse, const OptionSpec&, const std::optional<std::string>&) {
    parse.optionsEnded = true;
    return {};
}

constexpr OptionSpec optionTable[] = {
    {"--help", "-h", Takes::nothing, &turnOn<&Options::help>, "", "this list, after the usage screen"},
    {"--version", "-V", Takes::nothing, &turnOn<&Options::version>, "", "the version, copyright and licence"},
    {"--dry-run", "-n", Takes::nothing, &turnOn<&Options::dryRun>, "",
     "check the input and the output's place; write nothing", spliceRun},
    {"--fast", "", Takes::nothing, &turnOn<&Options::fast>, "",
     "no pauses and no tones (also KORVANTI_FAST=1)"},
    {"--fit", "", Takes::nothing, &turnOn<&Options::fit>, "",
     "a splice that shows as the input was drawn", spliceRun},
    {"--view", "", Takes::value, &takeFileName<&Options::view>, "FILE",
     "draw FILE as a BBS viewer does, on standard output", viewRun, true},
    {"--png", "", Takes::value, &takeFileName<&Options::png>, "PICTURE.png",
     "render FILE to PICTURE.png through libansilove", pngRun, true},
    {"--color", "", Takes::attachedValue, &takeColorWhen, "WHEN",
     "colours for --view: auto, always or never"},
    {"--backup", "-b", Takes::attachedValue, &takeBackupControl, "CONTROL",
     "keep a replaced output as NAME~ or NAME.~N~", spliceRun},
    {"", "--", Takes::nothing, &endOptions, "", "every later argument is a file name"},
};

// An option of ours as given: its row, and the value joined to it by "=".
struct Found {
    const OptionSpec* row;
    std::optional<std::string> attached;
};

std::optional<Found> findOption(const std::string& argument) {
    for (const OptionSpec& row : optionTable)
        if (!row.shortName.empty() && argument == row.shortName) return Found{&row, std::nullopt};
    const std::size_t equals = argument.find('=');
    const std::string_view name = std::string_view(argument).substr(0, equals);
    if (!name.starts_with("--")) return std::nullopt;
    for (const OptionSpec& row : optionTable) {
        if (row.longName != name) continue;
        if (equals == std::string::npos) return Found{&row, std::nullopt};
        return Found{&row, argument.substr(equals + 1)};
    }
    return std::nullopt;
}

// Hands the option its value: the attached one, or for a value that must be
// there the next argument; next moves past an argument taken.
std::string take(Parse& parse, const Found& found, const std::vector<std::string>& arguments, std::size_t& next) {
    const OptionSpec& row = *found.row;
    std::optional<std::string> value = found.attached;
    if (row.takes == Takes::nothing && value) return "option " + quoted(nameOf(row)) + " takes no value";
    if (row.takes == Takes::value && !value && next < arguments.size()) value = arguments[next++];
    return row.store(parse, row, value);
}

// The run is the one the option that chooses it names, the splice without
// one; every other option given must belong in it. --help and --version
// answer whatever else is given.
std::string conflictOf(const Parse& parse) {
    if (parse.options.help || parse.options.version) return {};
    const OptionSpec* chooser = nullptr;
    for (const OptionSpec* row : parse.given) {
        if (!row->choosesRun || row == chooser) continue;
        if (chooser != nullptr) return quoted(nameOf(*chooser)) + " and " + quoted(nameOf(*row)) + " cannot go together";
        chooser = row;
    }
    const unsigned run = chooser != nullptr ? chooser->runs : spliceRun;
    for (const OptionSpec* row : parse.given)
        if ((row->runs & run) == 0)
            return quoted(nameOf(*row)) + " cannot go with " + (chooser != nullptr ? quoted(nameOf(*chooser)) : "a splice");
    return {};
}

char lowered(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The single-letter edits (insert, delete, change, swap of two neighbours)
// that turn one word into the other, letter case aside.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = lowered(a[i - 1]) == lowered(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && lowered(a[i - 1]) == lowered(b[j - 2]) && lowered(a[i - 2]) == lowered(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// How far a spelling may stray and still be taken for a typo: a short form
// only in its letter case (every other short form is one letter away), a
// long one by a letter, or two for the longest.
std::size_t strayAllowed(std::string_view option) {
    if (option.size() <= 2) return 0;
    return option.size() >= 8 ? 2 : 1;
}

// Our option closest to an argument that begins with a dash, if it is
// close enough to be a typo of it.
std::optional<std::string_view> meantOption(std::string_view argument) {
    const std::string_view name = argument.substr(0, argument.find('='));
    if (name.size() < 2 || name.front() != '-') return std::nullopt;
    std::optional<std::string_view> best;
    std::size_t bestDistance = 0;
    for (const OptionSpec& row : optionTable) {
        for (const std::string_view option : {row.shortName, row.longName}) {
            if (option.empty()) continue;
            const std::size_t distance = editDistance(name, option);
            if (distance <= strayAllowed(option) && (!best || distance < bestDistance)) {
                best = option;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void takeAsFileName(Parse& parse, const std::string& argument) {
    if (const std::optional<std::string_view> meant = meantOption(argument))
        parse.options.hints.push_back("korvanti: " + quoted(argument) + " is taken as a file name; did you mean " +
                                      std::string(*meant) + "?");
    parse.options.files.push_back(argument);
}

// Any value but "0" or nothing asks for the fast pace.
bool fastRequested(const char* variable) {
    return variable != nullptr && *variable != '\0' && std::string_view(variable) != "0";
}

// "-n, --dry-run", "    --view FILE", "--": the forms of a row as the list shows them.
std::string formsOf(const OptionSpec& row) {
    std::string forms = row.shortName.empty() ? "    " : std::string(row.shortName);
    if (!row.shortName.empty() && !row.longName.empty()) forms += ", ";
    forms += row.longName;
    if (row.takes == Takes::value) forms.append(" ").append(row.valueName);
    if (row.takes == Takes::attachedValue) forms.append("[=").append(row.valueName).append("]");
    return forms;
}

constexpr std::size_t formsWidth = 24;

}  // namespace

Options parseOptions(const std::vector<std::string>& arguments, const char* fastVariable) {
    Parse parse;
    parse.options.fast = fastRequested(fastVariable);
    for (std::size_t next = 0; next < arguments.size() && parse.options.error.empty();) {
        const std::string& argument = arguments[next++];
        if (parse.optionsEnded) {
            parse.options.files.push_back(argument);
            continue;
        }
        const std::optional<Found> found = findOption(argument);
        if (!found) {
            takeAsFileName(parse, argument);
            continue;
        }
        parse.options.error = take(parse, *found, arguments, next);
        parse.given.push_back(found->row);
    }
    if (parse.options.error.empty()) parse.options.error = conflictOf(parse);
    if (!parse.options.error.empty()) parse.options.error.insert(0, "korvanti: ");
    return parse.options;
}

std::string optionList() {
    std::string list;
    for (const OptionSpec& row : optionTable) {
        const std::string forms = formsOf(row);
        list += "  " + forms + std::string(formsWidth > forms.size() ? formsWidth - forms.size() : 1, ' ');
        list += std::string(row.help) + "\n";
    }
    return list;
}

const char* versionText() {
    return "korvanti 1.0\n"
           "Joins the lines of an ANSI art file into one line for bulletin-board posting.\n"
           "Copyright (C) 2026 the KORVANTI developers.\n"
           "Licence: Expat (MIT); free to use, change and share, with no warranty.\n";
}

}  // namespace app
