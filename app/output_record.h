#pragma once
// An output file being written, as each of its ways of writing keeps it
// (output_file.h tells the ways apart and is the one to call).
#include <cstdint>
#include <string>

#include "app/backup.h"
#include "windows/console/unique_fd.h"

namespace app {

enum class OutputWay {
    direct,   // not a regular file: the bytes go to it as they come
    replace,  // a temporary file renamed over the name at the end
    inPlace,  // the old file overwritten, then cut to the new size
};

// In place: the old content, in a file of its own until the new content is
// on disk.
struct KeptCopy {
    console::UniqueFd fd;           // open for reading and writing
    console::UniqueFd directoryFd;  // the output's directory, or the one for temporary files
    std::string name;               // its name in that directory; empty when there is no copy
    std::string shownPath;          // where a user finds it, for the messages
    std::uint64_t size = 0;
    bool besideOutput = false;  // in the output's own directory
};

struct OutputFile {
    std::string name;  // as the user gave it, for the report of a failure
    OutputWay way = OutputWay::direct;
    console::UniqueFd fd;
    std::uint64_t size = 0;  // in place: the whole output, known before the first byte
    BackupMethod backup = BackupMethod::none;
    std::string backupPath;  // where the old file was kept, once it was
    // Replace and in place: the directory that holds the file, as a
    // descriptor and as a path, and the file's own name in it (empty when
    // the directory is not known).
    console::UniqueFd directoryFd;
    std::string directoryPath;
    std::string baseName;
    bool replacesFile = false;  // a file of that name is there to replace
    // Replace: the temporary file's name once it has one (an unnamed file has
    // none until the end, so an interrupted run leaves nothing behind).
    std::string temporaryName;
    // In place.
    KeptCopy kept;
    bool overwriting = false;  // the first byte went over the old content
    bool committed = false;
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A file that was not committed is closed and its temporary file removed;
    // one overwritten in place gets its old content back.
    ~OutputFile();
};

}  // namespace app
