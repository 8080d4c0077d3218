/*
 * Finds libansilove at run time and fills a table of its entry points, succeeding only when every
 * one is found. The handle kept in the table is what closeAnsiloveLibrary gives back.
 */
#include "windows/console/linux/ansilove_library.h"

#include <dlfcn.h>

#include "windows/console/linux/library_entry.h"

namespace backend {

const char* loadAnsiloveLibrary(const char* fileName, AnsiloveLibrary& library) {
    // Keeps the handle null on both failure returns, so closing after a failed load unloads
    // nothing.
    library = AnsiloveLibrary{};
    void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return "libansilove is not installed";
    const bool found = findEntry(handle, "ansilove_init", library.init) &&
                       findEntry(handle, "ansilove_loadfile", library.loadFile) &&
                       findEntry(handle, "ansilove_ansi", library.renderAnsi) &&
                       findEntry(handle, "ansilove_error", library.error) &&
                       findEntry(handle, "ansilove_clean", library.clean);
    if (!found) {
        ::dlclose(handle);
        return "the installed libansilove lacks a function the preview needs";
    }
    library.handle = handle;
    return "";
}

void closeAnsiloveLibrary(AnsiloveLibrary& library) {
    if (library.handle != nullptr) ::dlclose(library.handle);
    // A second close then finds a null handle.
    library = AnsiloveLibrary{};
}

}  // namespace backend
