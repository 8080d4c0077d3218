#include "windows/console/linux/alsa_library.h"

#include <dlfcn.h>

#include "windows/console/linux/library_entry.h"

namespace backend {
namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

// ALSA would print each of its messages on standard error, over the screen.
void dropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool loadAlsaLibrary(const char* fileName, AlsaLibrary& library) {
    // The library stays loaded past the dlclose below: a sound server's
    // plugin runs threads of its own inside it, and its entry points must
    // stay valid for the life of the process.
    void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) return false;
    int (*setErrorHandler)(ErrorHandler) = nullptr;
    const bool found =
        findEntry(handle, "snd_lib_error_set_handler", setErrorHandler) &&
        findEntry(handle, "snd_pcm_open", library.open) &&
        findEntry(handle, "snd_pcm_set_params", library.setParameters) &&
        findEntry(handle, "snd_pcm_sw_params_malloc", library.newSoftwareParameters) &&
        findEntry(handle, "snd_pcm_sw_params_free", library.freeSoftwareParameters) &&
        findEntry(handle, "snd_pcm_sw_params_current", library.currentSoftwareParameters) &&
        findEntry(handle, "snd_pcm_sw_params_set_start_threshold", library.setStartThreshold) &&
        findEntry(handle, "snd_pcm_sw_params", library.applySoftwareParameters) &&
        findEntry(handle, "snd_pcm_writei", library.write) && findEntry(handle, "snd_pcm_recover", library.recover) &&
        findEntry(handle, "snd_pcm_delay", library.delay) && findEntry(handle, "snd_pcm_prepare", library.prepare) &&
        findEntry(handle, "snd_pcm_drop", library.drop) && findEntry(handle, "snd_pcm_close", library.close);
    if (found) setErrorHandler(dropMessage);
    ::dlclose(handle);
    return found;
}

}  // namespace backend
