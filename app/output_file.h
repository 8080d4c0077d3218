#pragma once
// The output is written to a new file beside it and put in its place only
// once every byte is on disk, so a failed run never harms the old file, even
// when the output is the input itself.
#include <string>
#include <string_view>

namespace app {

struct OutputFile {
    int fd = -1;
    std::string tempPath;   // empty when the output is written directly
    std::string finalPath;  // where the output lands (a link's target)
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A file that was not committed is closed and its temporary file removed.
    ~OutputFile();
};

// Raises a failure when the output cannot be created.
void createOutput(OutputFile& output, const std::string& name);
// One write; storing fewer bytes than given is a failure.
void writeOutput(OutputFile& output, std::string_view bytes);
// Flushes, closes and puts the file in place.
void commitOutput(OutputFile& output);

}  // namespace app
