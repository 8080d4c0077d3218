#include "windows/console/linux/terminal_facts.h"

#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "windows/console/linux/escape.h"
#include "windows/console/linux/quoted_name.h"

// term.h defines its capabilities as macros with everyday names.
#undef lines
#undef columns

namespace backend {
namespace {

// The DEC graphic characters every terminal with the set has, mapped to themselves.
constexpr std::string_view decGraphics = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

// The run's facts: a terminal type nobody could read yet behaves as a standard one.
TerminalFacts runFacts = standardFacts();

void mapLineDrawing(TerminalFacts& facts, std::string_view pairs) {
    facts.lineDrawing.fill(0);
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto name = static_cast<unsigned char>(pairs[i]);
        if (name < facts.lineDrawing.size()) facts.lineDrawing[name] = pairs[i + 1];
    }
}

// A string capability without its padding ($<...>), which only slow hardware
// terminals needed; empty when the entry lacks it.
std::string capability(const char* name) {
    const char* value = ::tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
    std::string text;
    for (const char* p = value; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        text.push_back(*p);
    }
    return text;
}

bool has(const char* name) { return !capability(name).empty(); }

ColourDepth colourDepth(int colours) {
    if (colours >= 16) return ColourDepth::sixteen;
    if (colours >= 8) return ColourDepth::eight;
    return ColourDepth::none;
}

// 24-bit colour is not in the database; the terminal's environment says it.
bool environmentSaysTrueColour() {
    const char* colourTerm = std::getenv("COLORTERM");
    const std::string_view value = colourTerm ? colourTerm : "";
    return value == "truecolor" || value == "24bit";
}

// The title is the status line of the database (tsl, or the extended TS, up
// to fsl); xterm, whose entries leave it out, takes OSC 2 all the same,
// ended by ST rather than a BEL, which a reader of the bytes could take for
// the bell.
void readTitle(TerminalFacts& facts, const char* type) {
    facts.titleStart = capability("tsl");
    if (facts.titleStart.empty()) facts.titleStart = capability("TS");
    facts.titleEnd = capability("fsl");
    if (facts.titleStart.empty() && type && std::string_view(type).starts_with("xterm")) {
        facts.titleStart = OSC "2;";
        facts.titleEnd = ST;
    }
    if (facts.titleEnd.empty()) facts.titleStart.clear();
}

// The terminals known to draw OSC 9;4 say so in their environment.
bool environmentSaysProgressBar() {
    const char* windowsTerminal = std::getenv("WT_SESSION");
    const char* conEmu = std::getenv("ConEmuANSI");
    return (windowsTerminal && *windowsTerminal) || (conEmu && std::string_view(conEmu) == "ON");
}

void readDatabase(TerminalFacts& facts) {
    facts.colours = colourDepth(::tigetnum("colors"));
    facts.blink = has("blink");
    facts.hideCursor = capability("civis");
    facts.showCursor = capability("cnorm");
    if (facts.showCursor.empty()) facts.hideCursor.clear();
    facts.columnAbsolute = has("hpa");
    facts.rowAbsolute = has("vpa");
    facts.relativeMoves = has("cuf") && has("cub") && has("cuu") && has("cud");
    facts.enableLineDrawing = capability("enacs");
    facts.enterLineDrawing = capability("smacs");
    facts.exitLineDrawing = capability("rmacs");
    if (facts.exitLineDrawing.empty()) facts.enterLineDrawing.clear();
    mapLineDrawing(facts, capability("acsc"));
    facts.cursorReport = has("u7");
    facts.scrollRegion = has("csr");
}

// The terminals known to show blink as a bright background; their entries
// in the database list blink all the same.
bool showsBlinkAsBrightBackground(const char* terminalType) {
    const char* type = terminalType ? terminalType : std::getenv("TERM");
    return type && std::string_view(type).starts_with("rxvt");
}

void readCodeset(TerminalFacts& facts) {
    facts.codeset = localeCodeset();
    facts.utf8 = facts.codeset == "UTF-8";
}

}  // namespace

TerminalFacts standardFacts() {
    TerminalFacts facts;
    facts.hideCursor = CSI "?25l";
    facts.showCursor = CSI "?25h";
    facts.enterLineDrawing = "\x1b(0";
    facts.exitLineDrawing = "\x1b(B";
    mapLineDrawing(facts, decGraphics);
    return facts;
}

TerminalFacts readTerminalFacts(const char* terminalType) {
    TerminalFacts facts = standardFacts();
    int status = 0;
    // The database is read into its own record, freed again, so nothing else
    // in the process sees a current terminal.
    TERMINAL* const before = cur_term;
    if (::setupterm(terminalType, STDOUT_FILENO, &status) == 0) {
        readDatabase(facts);
        readTitle(facts, terminalType ? terminalType : std::getenv("TERM"));
        ::del_curterm(cur_term);
        set_curterm(before);
    }
    if (environmentSaysTrueColour() && facts.colours != ColourDepth::none) facts.colours = ColourDepth::trueColour;
    facts.blinkAsBrightBackground = facts.blink && showsBlinkAsBrightBackground(terminalType);
    facts.progressBar = environmentSaysProgressBar();
    termios modes{};
    facts.lineFeedReturns =
        ::tcgetattr(STDOUT_FILENO, &modes) == 0 && (modes.c_oflag & OPOST) && (modes.c_oflag & ONLCR);
    readCodeset(facts);
    return facts;
}

TerminalFacts readLocaleFacts() {
    TerminalFacts facts = standardFacts();
    readCodeset(facts);
    return facts;
}

const TerminalFacts& terminalFacts() { return runFacts; }

void setTerminalFacts(const TerminalFacts& facts) { runFacts = facts; }

}  // namespace backend
