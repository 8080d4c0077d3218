#include "windows/console/linux/key_decoder.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "windows/console/linux/cp437.h"

namespace backend {
namespace {

constexpr char escape = '\x1b';
// Enough for the longest key sequence, "24;8"; a longer one is no key.
constexpr std::size_t longestParameters = 8;
// The PC's Ctrl+@ (Ctrl+2), which terminals send as the byte 00h.
constexpr std::uint8_t ctrlAtScan = 3;

enum class Stage { ground, escapeSeen, sequence, character };
// What follows the ESC: CSI (ESC [), SS3 (ESC O), or the Linux console's ESC [ [.
enum class Introducer { csi, ss3, linuxConsole };

struct DecoderState {
    Stage stage = Stage::ground;
    Introducer introducer = Introducer::csi;
    std::string parameters;  // the parameter bytes of the sequence so far
    std::string character;   // the UTF-8 bytes of the character so far
    std::size_t characterLength = 0;
    bool noKey = false;      // what has begun can be no key: it is dropped once whole
    std::int64_t startNs = 0;
};

DecoderState state;

// A key without a character code: its scan codes alone and with each modifier.
struct ScanCodes {
    std::uint8_t plain;
    std::uint8_t shift;
    std::uint8_t ctrl;
    std::uint8_t alt;
};

constexpr ScanCodes upKey{72, 72, 141, 152};
constexpr ScanCodes downKey{80, 80, 145, 160};
constexpr ScanCodes rightKey{77, 77, 116, 157};
constexpr ScanCodes leftKey{75, 75, 115, 155};
constexpr ScanCodes homeKey{71, 71, 119, 151};
constexpr ScanCodes endKey{79, 79, 117, 159};
constexpr ScanCodes pageUpKey{73, 73, 132, 153};
constexpr ScanCodes pageDownKey{81, 81, 118, 161};
constexpr ScanCodes insertKey{82, 82, 146, 162};
constexpr ScanCodes deleteKey{83, 83, 147, 163};
constexpr ScanCodes functionKeys[] = {
    {59, 84, 94, 104},    {60, 85, 95, 105},    {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},    {64, 89, 99, 109},    {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112},   {68, 93, 103, 113},   {133, 135, 137, 139}, {134, 136, 138, 140},
};

void keepCharacter(std::deque<std::string>& keys, char code) { keys.emplace_back(1, code); }

void keepScan(std::deque<std::string>& keys, std::uint8_t scan) {
    keys.push_back(std::string{'\0', static_cast<char>(scan)});
}

// Keys named by the final byte: the cursor keys, Home, End and F1-F4.
const ScanCodes* letterKey(char final) {
    switch (final) {
        case 'A': return &upKey;
        case 'B': return &downKey;
        case 'C': return &rightKey;
        case 'D': return &leftKey;
        case 'H': return &homeKey;
        case 'F': return &endKey;
        case 'P': return &functionKeys[0];
        case 'Q': return &functionKeys[1];
        case 'R': return &functionKeys[2];
        case 'S': return &functionKeys[3];
        default: return nullptr;
    }
}

// Keys named by the number before "~": VT220's editing keys and function
// keys, with rxvt's Home (7) and End (8); the gaps at 16 and 22 are VT220's.
const ScanCodes* numberedKey(int number) {
    switch (number) {
        case 1:
        case 7: return &homeKey;
        case 2: return &insertKey;
        case 3: return &deleteKey;
        case 4:
        case 8: return &endKey;
        case 5: return &pageUpKey;
        case 6: return &pageDownKey;
        default: break;
    }
    if (number >= 11 && number <= 15) return &functionKeys[number - 11];
    if (number >= 17 && number <= 21) return &functionKeys[number - 12];
    if (number == 23 || number == 24) return &functionKeys[number - 13];
    return nullptr;
}

// The modifier parameter is 1 plus Shift 1, Alt 2 and Ctrl 4. Like the PC's
// BIOS, Alt counts before Ctrl and Ctrl before Shift.
std::optional<std::uint8_t> scanWith(const ScanCodes& codes, int modifier) {
    if (modifier < 1 || modifier > 8) return std::nullopt;
    const int held = modifier - 1;
    if (held & 2) return codes.alt;
    if (held & 4) return codes.ctrl;
    if (held & 1) return codes.shift;
    return codes.plain;
}

// Up to two numbers split by ";"; a number left out is 1, and an empty one
// after the last ";" still counts.
struct Parameters {
    int values[2]{1, 1};
    int count = 0;
};

std::optional<Parameters> parseParameters(std::string_view text) {
    Parameters parameters;
    if (text.empty()) return parameters;
    for (std::size_t start = 0; start <= text.size();) {
        if (parameters.count == 2) return std::nullopt;
        const std::size_t end = std::min(text.find(';', start), text.size());
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        int& value = parameters.values[parameters.count++];
        if (first != last) {
            const auto [stop, error] = std::from_chars(first, last, value);
            if (error != std::errc{} || stop != last) return std::nullopt;
        }
        start = end + 1;
    }
    return parameters;
}

// CSI n;m ~ names the key by n; CSI 1;m X and, from older terminals, SS3 m X
// name it by the final byte. The modifier m may be left out.
std::optional<std::uint8_t> sequenceScan(std::string_view text, char final) {
    const auto parameters = parseParameters(text);
    if (!parameters) return std::nullopt;
    const auto& [values, count] = *parameters;
    if (final == '~') {
        const ScanCodes* key = count == 0 ? nullptr : numberedKey(values[0]);
        return key ? scanWith(*key, values[1]) : std::nullopt;
    }
    const ScanCodes* key = letterKey(final);
    if (!key || (count == 2 && values[0] != 1)) return std::nullopt;
    return scanWith(*key, values[count == 2 ? 1 : 0]);
}

// The Linux console's F1-F5: ESC [ [ A to E.
std::optional<std::uint8_t> linuxConsoleScan(std::string_view parameters, char final) {
    if (!parameters.empty() || final < 'A' || final > 'E') return std::nullopt;
    return functionKeys[final - 'A'].plain;
}

// The PC's Alt codes of the keys with a character, by keyboard row.
std::optional<std::uint8_t> altScan(char typed) {
    constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm", "1234567890-="};
    constexpr std::uint8_t firstScans[] = {16, 30, 44, 120};
    const char lower = typed >= 'A' && typed <= 'Z' ? static_cast<char>(typed - 'A' + 'a') : typed;
    for (std::size_t row = 0; row < std::size(rows); ++row)
        if (const std::size_t at = rows[row].find(lower); at != std::string_view::npos)
            return static_cast<std::uint8_t>(firstScans[row] + at);
    return std::nullopt;
}

// The code page 437 code whose glyph is this character.
std::optional<char> cp437Code(std::string_view character) {
    for (int code = 0; code < 256; ++code)
        if (glyph(static_cast<std::uint8_t>(code)) == character) return static_cast<char>(code);
    return std::nullopt;
}

// The length of the UTF-8 sequence this byte leads; 0 when it leads none.
std::size_t utf8Length(std::uint8_t lead) {
    if (lead >= 0xC0 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    return 0;
}

void beginCharacter(char lead, std::size_t length, bool noKey) {
    state.stage = Stage::character;
    state.character.assign(1, lead);
    state.characterLength = length;
    state.noKey = noKey;
}

// A byte that begins a key.
void startKey(char byte, std::int64_t nowNs, std::deque<std::string>& keys) {
    const auto value = static_cast<std::uint8_t>(byte);
    state.startNs = nowNs;
    if (byte == escape)
        state.stage = Stage::escapeSeen;
    else if (value == 0)
        keepScan(keys, ctrlAtScan);
    else if (value < 0x80)
        keepCharacter(keys, byte);
    else if (const std::size_t length = utf8Length(value))
        beginCharacter(byte, length, false);
    // Any other byte is a stray piece of UTF-8, and dropped.
}

// A byte cut a sequence short: the sequence is dropped, the byte begins anew.
void breakSequence(char byte, std::int64_t nowNs, std::deque<std::string>& keys) {
    resetKeyDecoder();
    startKey(byte, nowNs, keys);
}

// ESC and then a byte: a sequence, or Alt with a key. Alt with a key the PC
// has no Alt code for is dropped whole, a UTF-8 character included.
void afterEscape(char byte, std::int64_t nowNs, std::deque<std::string>& keys) {
    if (byte == '[' || byte == 'O') {
        state.stage = Stage::sequence;
        state.introducer = byte == '[' ? Introducer::csi : Introducer::ss3;
        return;
    }
    if (byte == escape) {
        // Escape pressed twice.
        keepCharacter(keys, escape);
        state.startNs = nowNs;
        return;
    }
    if (const std::size_t length = utf8Length(static_cast<std::uint8_t>(byte))) {
        beginCharacter(byte, length, true);
        return;
    }
    if (const auto scan = altScan(byte)) keepScan(keys, *scan);
    resetKeyDecoder();
}

// Inside a control sequence: parameter bytes, intermediate bytes, a final byte.
void inSequence(char byte, std::int64_t nowNs, std::deque<std::string>& keys) {
    if (byte >= 0x30 && byte <= 0x3F) {
        if (state.parameters.size() < longestParameters)
            state.parameters.push_back(byte);
        else
            state.noKey = true;
    } else if (byte >= 0x20 && byte <= 0x2F) {
        state.noKey = true;  // no key sends intermediate bytes
    } else if (byte >= 0x40 && byte <= 0x7E) {
        if (byte == '[' && state.introducer == Introducer::csi && state.parameters.empty()) {
            state.introducer = Introducer::linuxConsole;
            return;
        }
        const auto scan = state.introducer == Introducer::linuxConsole ? linuxConsoleScan(state.parameters, byte)
                                                                       : sequenceScan(state.parameters, byte);
        if (scan && !state.noKey) keepScan(keys, *scan);
        resetKeyDecoder();
    } else {
        breakSequence(byte, nowNs, keys);
    }
}

void inCharacter(char byte, std::int64_t nowNs, std::deque<std::string>& keys) {
    if ((static_cast<std::uint8_t>(byte) & 0xC0) != 0x80) {
        breakSequence(byte, nowNs, keys);
        return;
    }
    state.character.push_back(byte);
    if (state.character.size() < state.characterLength) return;
    if (const auto code = cp437Code(state.character); code && !state.noKey) keepCharacter(keys, *code);
    resetKeyDecoder();
}

void takeByte(char byte, std::int64_t nowNs, std::deque<std::string>& keys) {
    switch (state.stage) {
        case Stage::ground: startKey(byte, nowNs, keys); break;
        case Stage::escapeSeen: afterEscape(byte, nowNs, keys); break;
        case Stage::sequence: inSequence(byte, nowNs, keys); break;
        case Stage::character: inCharacter(byte, nowNs, keys); break;
    }
}

// Nothing more came in time: an ESC alone is the Escape key, ESC O is Alt+O,
// and any other beginning is dropped.
void settle(std::deque<std::string>& keys) {
    if (state.stage == Stage::escapeSeen) keepCharacter(keys, escape);
    const bool altO = state.stage == Stage::sequence && state.introducer == Introducer::ss3 &&
                      state.parameters.empty() && !state.noKey;
    if (altO) keepScan(keys, *altScan('O'));
    resetKeyDecoder();
}

}  // namespace

void resetKeyDecoder() { state = DecoderState{}; }

void decodeKeys(std::string_view bytes, std::int64_t nowNs, std::deque<std::string>& keys) {
    for (const char byte : bytes) takeByte(byte, nowNs, keys);
    if (const auto deadline = settleDeadline(); deadline && nowNs >= *deadline) settle(keys);
}

std::optional<std::int64_t> settleDeadline() {
    if (state.stage == Stage::ground) return std::nullopt;
    return state.startNs + escapeWaitNs;
}

}  // namespace backend
