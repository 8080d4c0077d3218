#pragma once
// Backups of a replaced output, the way cp, mv and install make them: the
// old file kept under a name beside the new one.
#include <optional>
#include <string>
#include <string_view>

namespace app {

enum class BackupMethod {
    none,      // no backup
    simple,    // NAME~ (or NAME and SIMPLE_BACKUP_SUFFIX), replacing an older one
    numbered,  // NAME.~N~, one more than the highest there
    existing,  // numbered where numbered backups exist, else simple
};

// The method for --backup's value (the bare form: value empty) or for
// VERSION_CONTROL when the value leaves it open; the default is existing.
// Each method has its words: none and off, simple and never, numbered and t,
// existing and nil. On a word of neither, error says so in one line.
std::optional<BackupMethod> chooseBackup(std::string_view value, const char* versionControl, std::string& error);

// The name the backup of base takes in the directory, by a method other
// than none; suffixVariable is SIMPLE_BACKUP_SUFFIX's value or null.
std::string backupName(int directoryFd, const std::string& base, BackupMethod method, const char* suffixVariable);

}  // namespace app
