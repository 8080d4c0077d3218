#include "app/options.h"

#include <string_view>

#include "windows/console/platform.h"

namespace app {
namespace {

enum class Takes { nothing, value, optionalWhen, optionalValue };

// What an option sets: a switch, or a value (a file name; --backup's method,
// empty when left out).
struct OptionName {
    std::string_view name;
    Takes takes;
    bool Options::*flag = nullptr;
    std::optional<std::string> Options::*file = nullptr;
};

// Long options follow the GNU forms: "--view FILE" or "--view=FILE" for a
// value that must be there, only "--color=WHEN" and "--backup=CONTROL" for
// the ones that may be left out, so a bare --color or --backup never
// swallows the file name after it.
constexpr OptionName longOptions[] = {
    {"--help", Takes::nothing, &Options::help},
    {"--version", Takes::nothing, &Options::version},
    {"--fast", Takes::nothing, &Options::fast},
    {"--fit", Takes::nothing, &Options::fit},
    {"--view", Takes::value, nullptr, &Options::view},
    {"--png", Takes::value, nullptr, &Options::png},
    {"--color", Takes::optionalWhen},
    {"--backup", Takes::optionalValue, nullptr, &Options::backup},
};
// The short forms are whole arguments, never with a value (-b is --backup).
constexpr OptionName shortOptions[] = {
    {"-h", Takes::nothing, &Options::help},
    {"-V", Takes::nothing, &Options::version},
    {"-b", Takes::optionalValue, nullptr, &Options::backup},
};

template <std::size_t count>
const OptionName* lookUp(const OptionName (&options)[count], std::string_view name) {
    for (const OptionName& option : options)
        if (option.name == name) return &option;
    return nullptr;
}

std::optional<ColorWhen> colorWhen(std::string_view when) {
    if (when == "auto") return ColorWhen::automatic;
    if (when == "always") return ColorWhen::always;
    if (when == "never") return ColorWhen::never;
    return std::nullopt;
}

// Any value but "0" or nothing asks for the fast pace.
bool fastRequested(const char* variable) {
    return variable != nullptr && *variable != '\0' && std::string_view(variable) != "0";
}

}  // namespace

Options parseOptions(const std::vector<std::string>& arguments, const char* fastVariable) {
    Options options;
    options.fast = fastRequested(fastVariable);
    auto fail = [&options](const std::string& message) {
        options.error = "korvanti: " + message;
        return options;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            options.files.insert(options.files.end(), arguments.begin() + static_cast<long>(i) + 1, arguments.end());
            break;
        }
        if (const OptionName* option = lookUp(shortOptions, argument)) {
            if (option->flag != nullptr)
                options.*option->flag = true;
            else
                options.*option->file = "";
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = std::string_view(argument).substr(0, equals);
        const OptionName* option = name.starts_with("--") ? lookUp(longOptions, name) : nullptr;
        if (option == nullptr) {
            options.files.push_back(argument);
            continue;
        }
        const bool attached = equals != std::string::npos;
        const std::string value = attached ? argument.substr(equals + 1) : std::string{};
        switch (option->takes) {
            case Takes::nothing:
                if (attached) return fail("option '" + std::string(name) + "' takes no value");
                options.*option->flag = true;
                break;
            case Takes::value: {
                std::string given = value;
                if (!attached) {
                    if (i + 1 == arguments.size())
                        return fail("option '" + std::string(name) + "' needs a file name");
                    given = arguments[++i];
                }
                if (given.empty()) return fail("option '" + std::string(name) + "' needs a file name");
                options.*option->file = given;
                break;
            }
            case Takes::optionalWhen: {
                const std::optional<ColorWhen> when = attached ? colorWhen(value) : ColorWhen::always;
                if (!when) {
                    // In quote marks always, as the shell's quoting gives them
                    // to any value but a plain one.
                    const std::string shown = platform::quotedName(value);
                    return fail("invalid value " + (shown == value ? "'" + value + "'" : shown) +
                                " for '--color': use auto, always or never");
                }
                options.color = *when;
                break;
            }
            case Takes::optionalValue: options.*option->file = value; break;
        }
    }
    return options;
}

const char* versionText() {
    return "korvanti 1.0\n"
           "Joins the lines of an ANSI art file into one line for bulletin-board posting.\n";
}

}  // namespace app
