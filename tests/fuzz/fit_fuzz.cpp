// Fuzzes the fit and the check after a splice on any input. The first byte
// holds the switches (bit 0: /C, the clear-screen prefix); the rest is the
// picture, read by the line reader as the splice reads it.
//
// The fitted splice must display as the input did in the viewer model, and
// hold no CR or LF that the lines do not, but the final CR LF. The check must
// be silent on the plain splice exactly when that displays the same and no
// LF line end is left, and must find nothing but LF line ends in the fitted
// one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/line_reader.h"
#include "art/fit.h"
#include "art/splice_check.h"
#include "art/viewer.h"
#include "tests/fuzz/require.h"
#include "tests/support/read_lines.h"

namespace {

using testing_support::readLines;
using testing_support::ReadLines;

using fuzzing::require;

std::size_t count(std::string_view bytes, char c) {
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), c));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string prefix = (data[0] & 1) != 0 ? "\x1b[2J" : "";
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const ReadLines read = readLines(input);
    const art::Grid drawn = art::draw(input);

    std::string plain = prefix;
    for (const std::string& line : read.lines) plain += line;
    plain += "\r\n";
    std::string fitted;
    for (const std::string& write : art::fitSplice(read.lines, read.ends, prefix)) fitted += write;
    fitted += "\r\n";

    require(art::displaySame(drawn, art::draw(fitted)), "a fitted splice that displays otherwise");
    require(count(fitted, '\r') == count(plain, '\r') && count(fitted, '\n') == count(plain, '\n'),
            "a CR or LF that the lines do not hold");

    const bool loneLineFeeds = count(plain, '\n') > 1;
    const bool plainSame = art::displaySame(drawn, art::draw(plain));
    const std::vector<std::string> plainWarnings = art::spliceWarnings(read.lines, read.ends, plain);
    require(plainWarnings.empty() == (plainSame && !loneLineFeeds), "a check that is wrong about the plain splice");
    require(plainWarnings.size() <= art::reasonsShown + 1, "more warnings than are shown");
    const std::vector<std::string> fittedWarnings = art::spliceWarnings(read.lines, read.ends, fitted);
    require(fittedWarnings.size() == (loneLineFeeds ? 1 : 0), "a check that finds fault with the fitted splice");
    // The run's own check follows the lines without drawing them: it must say
    // what drawing both pictures says.
    require(art::joinWarnings(read.lines, read.ends, false) == plainWarnings,
            "the run's check differs on the plain splice");
    require(art::joinWarnings(read.lines, read.ends, true) == fittedWarnings,
            "the run's check differs on the fitted splice");
    return 0;
}
