#pragma once
// An input cut into lines as the splice cuts it, with how each line ended.
#include <string>
#include <string_view>
#include <vector>

#include "app/byte_source.h"
#include "app/line_reader.h"
#include "art/line_end.h"

namespace testing_support {

struct ReadLines {
    std::vector<std::string> lines;
    std::vector<art::LineEnd> ends;
};

// Every line takes at least one byte, so there are never more lines than
// bytes; one more would mean a reader that takes none, and it stops there
// instead of looping for ever.
inline ReadLines readLines(std::string_view input) {
    app::ByteSource source = app::memorySource(input);
    ReadLines read;
    while (!app::atEndOfInput(source) && read.lines.size() <= input.size()) {
        read.lines.emplace_back();
        read.ends.push_back(app::readLine(source, read.lines.back()));
    }
    return read;
}

}  // namespace testing_support
