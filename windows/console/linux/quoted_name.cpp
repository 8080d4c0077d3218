#include "windows/console/linux/quoted_name.h"

#include <langinfo.h>
#include <locale.h>

#include "windows/console/platform.h"

namespace backend {
namespace {

bool plainAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("%+,-./:=@_").find(static_cast<char>(c)) != std::string_view::npos;
}

// The length of the valid UTF-8 sequence of a printable character at the
// start of bytes (its first byte 0x80 or above), or 0: invalid, overlong, a
// surrogate, beyond U+10FFFF, or a C1 control.
std::size_t printableSequence(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || bytes.size() < length) return 0;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code < 0xA0 ? 0 : length;
}

// How many bytes at the start of rest form one character shown as itself:
// 0 when the first byte must be escaped.
std::size_t shownAsItself(std::string_view rest, bool utf8) {
    const auto c = static_cast<unsigned char>(rest[0]);
    if (c < 0x80) return c >= 0x20 && c != 0x7F ? 1 : 0;
    return utf8 ? printableSequence(rest) : 0;
}

void appendEscaped(std::string& out, unsigned char c) {
    constexpr std::string_view named = "abtnvfr";
    if (c >= '\a' && c <= '\r') {
        out += '\\';
        out += named[c - '\a'];
        return;
    }
    out += '\\';
    out += static_cast<char>('0' + (c >> 6));
    out += static_cast<char>('0' + ((c >> 3) & 7));
    out += static_cast<char>('0' + (c & 7));
}

bool plainName(std::string_view name, bool utf8) {
    for (std::size_t at = 0; at < name.size();) {
        const auto c = static_cast<unsigned char>(name[at]);
        // A tilde is the shell's home directory only at the start.
        if (plainAscii(c) || (c == '~' && at > 0)) {
            ++at;
            continue;
        }
        const std::size_t length = c >= 0x80 ? shownAsItself(name.substr(at), utf8) : 0;
        if (length == 0) return false;
        at += length;
    }
    return !name.empty();
}

}  // namespace

std::string quoteName(std::string_view name, bool utf8) {
    if (plainName(name, utf8)) return std::string(name);
    std::string out;
    enum class Open { none, quoted, escaped } open = Open::none;
    auto enter = [&](Open wanted) {
        if (open == wanted) return;
        if (open != Open::none) out += '\'';
        out += wanted == Open::escaped ? "$'" : "'";
        open = wanted;
    };
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = shownAsItself(name.substr(at), utf8);
        if (length == 0) {
            enter(Open::escaped);
            appendEscaped(out, static_cast<unsigned char>(name[at++]));
        } else if (name[at] == '\'') {
            // A quote mark stands outside both kinds of quotes.
            if (open != Open::none) out += '\'';
            open = Open::none;
            out += "\\'";
            ++at;
        } else {
            enter(Open::quoted);
            out.append(name.substr(at, length));
            at += length;
        }
    }
    if (open != Open::none) out += '\'';
    return out.empty() ? "''" : out;
}

std::string localeCodeset() {
    const locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    const std::string codeset = locale ? ::nl_langinfo_l(CODESET, locale) : "ANSI_X3.4-1968";
    if (locale) ::freelocale(locale);
    return codeset;
}

}  // namespace backend

namespace platform {

std::string quotedName(std::string_view name) { return backend::quoteName(name, backend::localeCodeset() == "UTF-8"); }

}  // namespace platform
