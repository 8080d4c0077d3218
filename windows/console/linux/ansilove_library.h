#pragma once
// libansilove, the field's renderer of ANSI art to PNG, found at run time:
// the program neither links it nor needs its headers, and runs where it is
// missing.
#include <cstddef>
#include <cstdint>

namespace backend {

// The library's context and options, declared here from its manual
// (libansilove(3)) because the program is built without its headers. The
// library fills both (ansilove_init clears them), so they must be at least
// as large as its own and hold the fields set here at its offsets. The
// reserve at the end keeps a later version that adds fields from writing
// past them.
struct AnsilovePng {
    std::uint8_t* buffer;
    int length;
};

struct AnsiloveContext {
    std::uint8_t* buffer;
    std::size_t mappedLength;
    std::size_t length;
    AnsilovePng png;
    std::uint8_t error;
    std::uint8_t reserve[64];
};

struct AnsiloveOptions {
    bool diz;
    bool dos;
    bool iceColors;
    bool trueColor;
    std::int16_t columns;
    std::uint8_t font;
    std::uint8_t bits;
    std::uint8_t mode;
    std::uint8_t scaleFactor;
    std::uint8_t reserve[64];
};

// The entry points the PNG preview uses, with the library's own signatures:
// each returns 0 on success and -1 with the context's error set.
struct AnsiloveLibrary {
    void* handle;
    int (*init)(AnsiloveContext* context, AnsiloveOptions* options);
    int (*loadFile)(AnsiloveContext* context, char* inputPath);
    int (*renderAnsi)(AnsiloveContext* context, AnsiloveOptions* options);
    char* (*error)(AnsiloveContext* context);
    int (*clean)(AnsiloveContext* context);
};

inline constexpr char ansiloveLibraryName[] = "libansilove.so.1";

// Loads the library of this file name and finds every entry point. Returns
// "" on success, otherwise why the library cannot be used; then nothing
// stays loaded, the handle is null and no entry point may be called. A
// loaded library is given back with closeAnsiloveLibrary.
const char* loadAnsiloveLibrary(const char* fileName, AnsiloveLibrary& library);
void closeAnsiloveLibrary(AnsiloveLibrary& library);

}  // namespace backend
