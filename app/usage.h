#pragma once

namespace app {

// The fifteen lines printed, at the cursor, when no argument is given.
void showUsage();

}  // namespace app
