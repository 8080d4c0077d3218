#pragma once
// Entry points of a library opened at run time with dlopen.
#include <dlfcn.h>

namespace backend {

// Finds the entry point of this name; false when the library lacks it.
template <typename Function>
bool findEntry(void* library, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(::dlsym(library, name));
    return entry != nullptr;
}

}  // namespace backend
