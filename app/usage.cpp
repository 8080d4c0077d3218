#include "app/usage.h"

#include "windows/console/text_screen.h"

namespace app {
namespace {

constexpr const char* usageLines[] = {
    "KORVANTI (ver 1.0) - ANSI file splicer",
    "",
    "Joins the lines of an ANSI picture into one long line.",
    "Written for Linux by the KORVANTI team, 2026.",
    "",
    "",
    "SYNTAX: KORVANTI INPUTfilename OUTPUTfilename [/C]",
    "                     (include extensions)",
    "SWITCH: /C = Insert 'CLEARSCREEN command' before file",
    "",
    "",
    "KORVANTI is useful for uploading ANSI files to BBS nets.",
    "It will eliminate <strike any key> interference while viewing.",
    "KORVANTI only destroys CR/LFs from the ANSI picture.",
    "",
};

}  // namespace

void showUsage() {
    for (const char* line : usageLines) {
        console::printText(line);
        console::newLine();
    }
}

}  // namespace app
