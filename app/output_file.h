#pragma once
// The output name means what the kernel makes of it when the file is opened.
// A regular file is written to a new file beside it and put in its place only
// once every byte is on disk, so a failed run never harms the old file, even
// when the output is the input itself. Where that would cut the file from its
// other names, or lose its owner or attributes, it is written in place, into
// room reserved beforehand. Anything else (a pipe, a terminal, a device) is
// written directly.
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/console/unique_fd.h"

namespace app {

enum class OutputWay {
    direct,   // not a regular file: the bytes go to it as they come
    replace,  // a temporary file renamed over the name at the end
    inPlace,  // the old file overwritten, then cut to the new size
};

struct OutputFile {
    std::string name;  // as the user gave it, for the report of a failure
    OutputWay way = OutputWay::direct;
    console::UniqueFd fd;
    std::uint64_t size = 0;  // the whole output, known before the first byte
    // replace: the directory that holds the file, the file's own name in it,
    // and the temporary file's name once it has one (an unnamed file has
    // none until the end, so an interrupted run leaves nothing behind).
    console::UniqueFd directoryFd;
    std::string baseName;
    std::string temporaryName;
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A file that was not committed is closed and its temporary file removed.
    ~OutputFile();
};

// Opens the output for exactly size bytes; raises a failure when it cannot be
// created, or when the room for an in-place write cannot be had.
void createOutput(OutputFile& output, const std::string& name, std::uint64_t size);
// One write; storing fewer bytes than given is a failure.
void writeOutput(OutputFile& output, std::string_view bytes);
// Flushes, closes and puts the file in place.
void commitOutput(OutputFile& output);

}  // namespace app
