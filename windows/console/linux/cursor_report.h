#pragma once
// Where the terminal's cursor stands when the run begins, as the terminal
// itself reports it.
#include <optional>
#include <string>

#include "windows/console/platform.h"

namespace backend {

// How long the terminal has to answer. Some never do (a terminal that does
// not know the request, one behind a program that swallows it), and the run
// must not hang before its first screen: long enough for a remote terminal,
// short enough that one that never answers costs no noticeable start.
inline constexpr int cursorReportWaitMs = 150;

// Asks the terminal (DSR 6); none when no answer came in time. Input must be
// unbuffered and unechoed already, so the answer stays unseen. Bytes that came
// besides the answer (keys typed ahead) are left in otherInput.
std::optional<platform::CursorPosition> askCursorPosition(std::string& otherInput);

// The answer CSI row ; column R within the bytes, taken out of them.
std::optional<platform::CursorPosition> takeCursorReport(std::string& bytes);

}  // namespace backend
