// Fuzzes the fit and the check after a splice on any input. The first byte
// holds the switches (bit 0: /C, the clear-screen prefix); the rest is the
// picture, read by the line reader as the splice reads it.
//
// The fitted splice must display as the input did in the viewer model and by
// every other viewer's rules, and hold no CR or LF that the lines do not, but
// the final CR LF. The check must warn of the plain splice exactly when some
// viewer shows it otherwise than the input was drawn, and never of the
// fitted one; it must note exactly when some viewer shows the input
// otherwise. Every line of it fits the terminal.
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
#include "tests/support/fitted_splice.h"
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
    const std::string fitted = testing_support::fittedSplice(read.lines, read.ends, prefix) + "\r\n";

    for (const art::Convention convention : art::everyConvention)
        require(art::displaySame(drawn, art::draw(fitted, convention)), "a fitted splice that displays otherwise");
    require(count(fitted, '\r') == count(plain, '\r') && count(fitted, '\n') == count(plain, '\n'),
            "a CR or LF that the lines do not hold");

    const bool plainSame = art::displaySame(drawn, art::draw(plain));
    const art::SpliceReport plainReport = art::spliceWarnings(read.lines, read.ends, plain);
    const auto everyViewerShows = [&drawn](const std::string& bytes) {
        return std::all_of(art::everyConvention.begin(), art::everyConvention.end(), [&](art::Convention convention) {
            return art::displaySame(drawn, art::draw(bytes, convention));
        });
    };
    require(plainReport.warning.empty() == everyViewerShows(plain),
            "a warning exactly where some viewer shows the plain splice otherwise");
    if (!plainSame)
        require(plainReport.warning.front() == "warning: the output will not look as the input was drawn:",
                "a plain splice that displays otherwise, warned of as another viewer's");
    require(plainReport.warning.size() <= art::reasonsShown + 2, "more warnings than are shown");
    const art::SpliceReport fittedReport = art::spliceWarnings(read.lines, read.ends, fitted);
    require(fittedReport.warning.empty(), "a check that finds fault with the fitted splice");
    const auto mentions = [](const art::SpliceReport& report, std::string_view text) {
        return std::any_of(report.notes.begin(), report.notes.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    require(mentions(plainReport, "show the input otherwise") != everyViewerShows(std::string(input)),
            "a note exactly where some viewer shows the input otherwise");
    for (const art::SpliceReport* report : {&plainReport, &fittedReport})
        for (const std::vector<std::string>* lines : {&report->warning, &report->notes})
            for (const std::string& line : *lines) require(line.size() <= art::longestReportLine, "a line too long");
    // The run's own check follows the lines without drawing them: it must say
    // what drawing both pictures says.
    require(art::joinWarnings(read.lines, read.ends, false) == plainReport,
            "the run's check differs on the plain splice");
    require(art::joinWarnings(read.lines, read.ends, true) == fittedReport,
            "the run's check differs on the fitted splice");
    return 0;
}
