#pragma once
// A name a user or a file chose, made safe to show on a terminal: no control
// byte, escape sequence, C1 control or byte the locale cannot show reaches
// the terminal as itself, and a newline cannot split a message line.
#include <string>
#include <string_view>

namespace backend {

// The name as it is when every character is a plain one (letters, digits,
// "%+,-./:=@_", "~" after the first character and, in a UTF-8 locale,
// printable non-ASCII characters);
// otherwise in the shell's own quoting, so that a user can paste it back:
// printable runs inside '...' (a quote mark as '\''), every other byte inside
// $'...' as \a \b \t \n \v \f \r or three octal digits. So "x ESC ]0;T BEL"
// shows as 'x'$'\033'']0;T'$'\a' and the empty name as ''. With utf8 false
// (any other codeset), every byte from 0x80 up is quoted; with it true,
// invalid UTF-8 and the C1 controls U+0080-U+009F are.
std::string quoteName(std::string_view name, bool utf8);

// The locale's character set from the environment's LC_CTYPE settings, as
// nl_langinfo names it; the C locale's "ANSI_X3.4-1968" when the system lacks
// the locale asked for.
std::string localeCodeset();

}  // namespace backend
