#pragma once
// The failure of the output's file work, with the number the error report
// gives for what the system refused.
#include <string>

#include "app/error_kind.h"

namespace app {

[[noreturn]] void failOutput(const std::string& name, ErrorKind kind, int error);

}  // namespace app
