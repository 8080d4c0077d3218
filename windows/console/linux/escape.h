#pragma once
// The piece every ECMA-48 control sequence of the presenter begins with; a
// string literal, so constant sequences join at compile time.
#define CSI "\x1b["
// Operating system commands (a title, a progress bar) begin and end so.
#define OSC "\x1b]"
#define ST "\x1b\\"

// Every colour and rendition back to the terminal's default.
inline constexpr char coloursReset[] = CSI "0m";
