#include "windows/console/linux/progress_title.h"

#include "windows/console/linux/escape.h"
#include "windows/console/linux/output.h"
#include "windows/console/linux/terminal.h"
#include "windows/console/platform.h"

namespace backend {
namespace {

constexpr std::int64_t secondsPerMinute = 60;
// OSC 9;4 states: 1 a share done, 3 busy with no share known.
constexpr int barShare = 1;
constexpr int barBusy = 3;

std::string timeLeft(std::int64_t seconds) {
    const std::int64_t minutes = seconds / secondsPerMinute;
    const std::string rest = std::to_string(seconds % secondsPerMinute) + " s left";
    return minutes > 0 ? std::to_string(minutes) + " min " + rest : rest;
}

}  // namespace

std::string progressTitle(int done, int total, std::int64_t secondsLeft) {
    if (total <= 0) return "korvanti: " + std::to_string(done) + " lines";
    return "korvanti: " + std::to_string(done) + " of " + std::to_string(total) + " lines, " + timeLeft(secondsLeft);
}

std::string progressSequences(const TerminalFacts& facts, int done, int total, std::int64_t secondsLeft) {
    std::string out;
    if (!facts.titleStart.empty()) out += facts.titleStart + progressTitle(done, total, secondsLeft) + facts.titleEnd;
    if (facts.progressBar) {
        const int share = total > 0 ? static_cast<int>(static_cast<std::int64_t>(done) * 100 / total) : 0;
        out += OSC "9;4;" + std::to_string(total > 0 ? barShare : barBusy) + ';' + std::to_string(share) + ST;
    }
    return out;
}

}  // namespace backend

bool platform::showsProgress() {
    const backend::TerminalFacts& facts = backend::terminalFacts();
    return !facts.titleStart.empty() || facts.progressBar;
}

void platform::showProgress(int done, int total, std::int64_t secondsLeft) {
    // Only a terminal's facts name a title or a bar (a file or a pipe has the
    // standard ones), so a line read asks the system nothing.
    if (!showsProgress()) return;
    const backend::TerminalFacts& facts = backend::terminalFacts();
    backend::takeProgressModes(!facts.titleStart.empty(), facts.progressBar);
    backend::writeOut(backend::progressSequences(facts, done, total, secondsLeft));
}
