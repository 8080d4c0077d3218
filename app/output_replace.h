#pragma once
// The output written to a new file in its directory, renamed over the name
// once every byte is on disk.
#include <sys/stat.h>

#include "app/output_record.h"

namespace app {

// A replacement for the old regular file, in its directory (found already),
// with its owner, group, extended attributes and mode; false when the system
// does not allow one of them, and nothing is left behind then.
bool openReplacement(OutputFile& output, const struct stat& old);
// A name that names nothing yet: its directory takes the new file, which
// gets the name at the end. A dangling link stays as it is.
void openNewFile(OutputFile& output);
// Names the file if it has no name yet, keeps the old file as its backup
// when one was asked for, and renames the new one over the name.
void commitReplacement(OutputFile& output);
// Forgets the temporary file's name, removing the file when unlink is true.
void removeTemporaryName(OutputFile& output, bool unlink);

// In the output's directory, the old file under its backup's name, an older
// backup of that name replaced; name is the file to keep there (the output
// itself, or a copy of its old content).
void keepBackup(OutputFile& output, const std::string& name);

}  // namespace app
