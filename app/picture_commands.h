#pragma once
// The commands that show a picture instead of splicing it: --view draws it as
// text, --png renders it to an image. Neither touches the screen's windows.
#include <string>
#include <vector>

#include "app/options.h"

namespace app {

// korvanti --view FILE: the picture through the 80-column viewer, one line a
// row on standard output. Returns the exit status.
int viewPicture(const std::string& fileName, ColorWhen when, const std::vector<std::string>& otherFiles);

// korvanti --png PICTURE.png FILE: the picture as --view shows it, rendered
// by libansilove. Returns the exit status.
int renderPicture(const std::string& pngName, const std::vector<std::string>& files);

}  // namespace app
