/*
 * Collects lines in one shared list, which run empties first and prints after the command's work.
 */
#include "app/run_notes.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace app {
namespace {

std::vector<std::string> notes;

}  // namespace

void noteAfterRun(std::string line) { notes.push_back(std::move(line)); }

void writeNotesAfterRun() {
    for (const std::string& line : notes) std::fprintf(stderr, "%s\n", line.c_str());
    // Without this, a second call would print the same lines again.
    notes.clear();
}

void resetNotesAfterRun() { notes.clear(); }

}  // namespace app
