#pragma once
// Reading the error report's message back: row 3, inside the window's frame.
#include <string>

#include "tests/support/screen_text.h"

namespace testing_support {

inline std::string reportedMessage() { return textAt(3, 2, 25); }

// The message centred in the report's 24 inner columns.
inline std::string centred(const std::string& message) {
    std::string row(24, '\xFF');
    row.replace(12 - message.size() / 2, message.size(), message);
    return row;
}

}  // namespace testing_support
