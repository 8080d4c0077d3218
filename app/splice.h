#pragma once
// The program's one job: read the input's lines, then write them as one line.
#include <optional>
#include <string>
#include <vector>

#include "app/backup.h"
#include "art/line_end.h"

namespace app {

inline constexpr int lineTableSize = 5000;

struct LineTable {
    std::vector<std::string> lines;  // line k is lines[k - 1]
    std::vector<art::LineEnd> ends;  // how line k ended: ends[k - 1]
    int lineNumber = 1;              // the entry that receives the next line
};

const LineTable& lineTable();
void resetSplice();

// Plain is the join as the line rules make it; fitted adds, where a removed
// line end mattered, what keeps the picture as it was drawn (art/fit.h).
enum class Joining { plain, fitted };

// Raises a FileFailure: inputNotFound when the input cannot be opened, another
// kind for every later failure.
// A replaced output is kept as its backup by the method given; without one,
// an output that is the input itself, spliced into a picture that will not
// look as drawn, is kept by the method VERSION_CONTROL names (NAME~ unless
// numbered backups are there), and standard error says so.
void spliceFile(const std::string& inputName, const std::string& outputName, bool clearFirst,
                Joining joining = Joining::plain, std::optional<BackupMethod> backup = std::nullopt);

// A dry run's half of the splice: the input read into the table and the
// check's warnings noted, with no screen, no pacing and no output; the same
// failures as spliceFile raises for the input. Returns the lines read.
int checkSplice(const std::string& inputName, const std::string& outputName, bool clearFirst, Joining joining);

// The count as shown after "LINES INPUT: ": 5 characters, right-aligned, with
// a comma between thousands and hundreds.
std::string countField(int count);

}  // namespace app
