/*
 * Supplies two separate texts: the usage screen, drawn row by row on the console at the cursor,
 * and the --help text, returned as one string for the caller to print.
 */
#include "app/usage.h"

#include "app/options.h"
#include "windows/console/text_screen.h"

namespace app {
namespace {

// An empty entry still takes up a row, because the newline is printed for it as well.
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

// Joined straight onto optionList() with nothing between them, so that list has to end its own
// last line or "Exit status:" would run on from it.
constexpr const char* afterTheOptions =
    "Exit status:\n"
    "  0      spliced, checked or shown\n"
    "  1      an error was reported; a line on standard error says which\n"
    "  2      the window module's own error box was shown\n"
    "  128+n  ended by signal n (130 for Ctrl+C)\n"
    "The manual: man korvanti\n";

}  // namespace

std::string helpText() {
    return "Usage: korvanti [OPTION]... INPUT OUTPUT [/C]\n"
           "       korvanti --view FILE | --png PICTURE.png FILE\n"
           "Options:\n" +
           optionList() + afterTheOptions;
}

void showUsage() {
    for (const char* line : usageLines) {
        console::printText(line);
        console::newLine();
    }
}

}  // namespace app
