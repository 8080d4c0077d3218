/*
 * Turns a control word into a backup method, and a method into the name the old file is to take.
 * chooseBackup tries the option's value first and VERSION_CONTROL only when that is empty;
 * backupName scans the directory for every method but simple, which is how existing settles
 * between numbered and simple. Nothing is renamed here.
 */
#include "app/backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "app/error_kind.h"

namespace app {
namespace {

struct ControlWord {
    std::string_view word;
    BackupMethod method;
};

constexpr ControlWord controlWords[] = {
    {"none", BackupMethod::none},         {"off", BackupMethod::none},
    {"simple", BackupMethod::simple},     {"never", BackupMethod::simple},
    {"numbered", BackupMethod::numbered}, {"t", BackupMethod::numbered},
    {"existing", BackupMethod::existing}, {"nil", BackupMethod::existing},
};

std::optional<BackupMethod> methodOf(std::string_view word) {
    for (const ControlWord& control : controlWords)
        if (control.word == word) return control.method;
    return std::nullopt;
}

std::string invalid(std::string_view word, std::string_view where) {
    return "korvanti: invalid backup method " + shownName(std::string(word)) + " for " + std::string(where) +
           ": use none, simple, numbered or existing";
}

// The highest N of the names base.~N~ in the directory; 0 when there is none.
unsigned long highestNumbered(int directoryFd, const std::string& base) {
    // Opening "." anew gives the scan a descriptor and read position of its own, which closedir
    // ends while the caller's directoryFd stays open. It also works when directoryFd is an O_PATH
    // descriptor, which cannot be read itself.
    const int listed = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* directory = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (directory == nullptr) {
        // fdopendir takes over the descriptor only when it succeeds.
        if (listed >= 0) ::close(listed);
        return 0;
    }
    const std::string prefix = base + ".~";
    unsigned long highest = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        // The two extra characters are one digit and the closing tilde. For base "a", "a.~~" is
        // skipped here, so digits is never empty and front() below is valid.
        if (!name.starts_with(prefix) || !name.ends_with("~") || name.size() < prefix.size() + 2) continue;
        const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
        unsigned long number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole middle must be a number: "a.~2x~" stops early, "a.~07~" begins with a zero,
        // and a number too large for unsigned long sets error.
        if (error == std::errc{} && end == digits.data() + digits.size() && digits.front() != '0')
            highest = std::max(highest, number);
    }
    ::closedir(directory);
    return highest;
}

}  // namespace

std::optional<BackupMethod> chooseBackup(std::string_view value, const char* versionControl, std::string& error) {
    if (!value.empty()) {
        const auto method = methodOf(value);
        if (!method) error = invalid(value, "'--backup'");
        return method;
    }
    if (versionControl == nullptr || *versionControl == '\0') return BackupMethod::existing;
    const auto method = methodOf(versionControl);
    if (!method) error = invalid(versionControl, "VERSION_CONTROL");
    return method;
}

std::string backupName(int directoryFd, const std::string& base, BackupMethod method, const char* suffixVariable) {
    const unsigned long highest =
        method == BackupMethod::simple ? 0 : highestNumbered(directoryFd, base);
    // With 4 as the highest, both numbered and existing give "a.~5~"; with none there, numbered
    // starts at 1 and existing goes on to the simple name.
    if (method == BackupMethod::numbered || highest > 0) return base + ".~" + std::to_string(highest + 1) + "~";
    // A suffix that would reach another directory is no suffix.
    const std::string_view suffix = suffixVariable != nullptr ? suffixVariable : "";
    return base + (suffix.empty() || suffix.find('/') != std::string_view::npos ? "~" : std::string(suffix));
}

}  // namespace app
