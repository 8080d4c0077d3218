#pragma once
// The directory that holds an open output file, where its temporary file,
// its kept copy and its backup go.
#include <sys/stat.h>

#include "app/output_record.h"

namespace app {

// The directory of the open file, as the kernel names it; else the one of
// the name as given, when that name is the file itself and not a link to it
// (a path too long for the kernel to name, a system without /proc). False
// when neither holds the file; output's directory fields are set otherwise.
bool findDirectory(OutputFile& output, const struct stat& file);

}  // namespace app
