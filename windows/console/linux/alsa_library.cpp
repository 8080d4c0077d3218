#include "windows/console/linux/alsa_library.h"

#include <dlfcn.h>

namespace backend {
namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

// ALSA would print each of its messages on standard error, over the screen.
void dropMessage(const char*, int, const char*, int, const char*, ...) {}

template <typename Function>
bool find(void* library, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(::dlsym(library, name));
    return entry != nullptr;
}

}  // namespace

bool loadAlsaLibrary(const char* fileName, AlsaLibrary& library) {
    // The library stays loaded past the dlclose below: a sound server's
    // plugin runs threads of its own inside it, and its entry points must
    // stay valid for the life of the process.
    void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) return false;
    int (*setErrorHandler)(ErrorHandler) = nullptr;
    const bool found =
        find(handle, "snd_lib_error_set_handler", setErrorHandler) && find(handle, "snd_pcm_open", library.open) &&
        find(handle, "snd_pcm_set_params", library.setParameters) &&
        find(handle, "snd_pcm_sw_params_malloc", library.newSoftwareParameters) &&
        find(handle, "snd_pcm_sw_params_free", library.freeSoftwareParameters) &&
        find(handle, "snd_pcm_sw_params_current", library.currentSoftwareParameters) &&
        find(handle, "snd_pcm_sw_params_set_start_threshold", library.setStartThreshold) &&
        find(handle, "snd_pcm_sw_params", library.applySoftwareParameters) &&
        find(handle, "snd_pcm_writei", library.write) && find(handle, "snd_pcm_recover", library.recover) &&
        find(handle, "snd_pcm_delay", library.delay) && find(handle, "snd_pcm_prepare", library.prepare) &&
        find(handle, "snd_pcm_drop", library.drop) && find(handle, "snd_pcm_close", library.close);
    if (found) setErrorHandler(dropMessage);
    ::dlclose(handle);
    return found;
}

}  // namespace backend
