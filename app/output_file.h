#pragma once
// The output name means what the kernel makes of it when the file is opened.
// There are three ways of writing it, each in its own file:
// - a regular file is written to a new file beside it, put in its place by
//   rename only once every byte is on disk (output_replace.h), so a failed
//   or killed run never harms the old file, even when the output is the
//   input itself;
// - where that would cut the file from its other names, or lose its owner or
//   attributes, it is overwritten in place (output_in_place.h), into room
//   reserved beforehand, after a copy of the old content is on disk, which
//   is put back if the overwrite fails and removed once the new content is;
// - anything else (a pipe, a terminal, a device) is written directly.
// A replaced regular file can be kept as a backup (backup.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/output_record.h"

namespace app {

// Opens the output for the bytes to come; raises a failure when it cannot be
// created, or when the room or the copy for an in-place write cannot be had.
// size tells how many bytes will come; only an in-place write, which reserves
// the room before its first byte, asks it.
void createOutput(OutputFile& output, const std::string& name, const std::function<std::uint64_t()>& size,
                  BackupMethod backup = BackupMethod::none);
// Writes all the bytes, however many writes that takes; a write refused, or
// one that stores nothing, is a failure.
void writeOutput(OutputFile& output, std::string_view bytes);
// Bytes gathered into blocks, a write each: the file ends up holding what a
// write a piece would leave, in a few system calls.
struct OutputBlocks {
    OutputFile& output;
    std::string block;
};
void addOutput(OutputBlocks& blocks, std::string_view bytes);
void flushOutput(OutputBlocks& blocks);
// Flushes, closes and puts the file in place, the old one kept as its
// backup when one was asked for.
void commitOutput(OutputFile& output);

}  // namespace app
