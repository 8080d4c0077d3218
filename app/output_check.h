#pragma once
// Whether a splice could make its output, found out without creating,
// opening or touching anything: for a dry run before the long count.
#include <string>

namespace app {

// The errno the writing would meet for this name (a missing or non-directory
// parent, a name too long, a directory, no permission, a read-only file
// system), or 0 when the output looks as if it could be written. A full disk
// or a size limit shows only when the bytes go out.
int outputProblem(const std::string& name);

}  // namespace app
