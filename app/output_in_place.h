#pragma once
// The output overwritten in place, where a replacement would cut the file
// from its other names or lose its owner or attributes. Nothing is lost
// whenever the run ends: before the first byte goes over the old content, a
// copy of that content is on disk (beside the file, or among the temporary
// files when that directory is closed to us), and it goes only once the new
// content is. A failed overwrite puts the old content back; a run killed
// meanwhile leaves the copy, under a name that says whose it is, and the
// signal of a fault says on standard error where it is.
#include "app/output_record.h"

namespace app {

// Reserves the room for the new content and keeps the copy of the old one.
void openInPlace(OutputFile& output);
// Cuts the file to its new size and puts it on disk; then the copy goes, or
// becomes the backup when one was asked for.
void commitInPlace(OutputFile& output);
// The run ends before the commit: the old content goes back where the
// overwrite began; where even that fails, the copy stays and a line for
// standard error says where. Never throws.
void abandonInPlace(OutputFile& output) noexcept;

}  // namespace app
