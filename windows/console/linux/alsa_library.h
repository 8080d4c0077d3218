#pragma once
// libasound, found at run time: the program neither links it nor needs its
// headers, and runs where it is missing.

namespace backend {

// ALSA's handles; only their addresses pass through here.
struct AlsaPcm;
struct AlsaSoftwareParameters;

// The entry points the sound output uses, with ALSA's own signatures.
struct AlsaLibrary {
    int (*open)(AlsaPcm** pcm, const char* name, int stream, int mode);
    int (*setParameters)(AlsaPcm* pcm, int format, int access, unsigned channels, unsigned rate, int softResample,
                         unsigned latencyUs);
    int (*newSoftwareParameters)(AlsaSoftwareParameters** parameters);
    void (*freeSoftwareParameters)(AlsaSoftwareParameters* parameters);
    int (*currentSoftwareParameters)(AlsaPcm* pcm, AlsaSoftwareParameters* parameters);
    int (*setStartThreshold)(AlsaPcm* pcm, AlsaSoftwareParameters* parameters, unsigned long frames);
    int (*applySoftwareParameters)(AlsaPcm* pcm, AlsaSoftwareParameters* parameters);
    long (*write)(AlsaPcm* pcm, const void* frames, unsigned long count);
    int (*recover)(AlsaPcm* pcm, int error, int silent);
    int (*delay)(AlsaPcm* pcm, long* frames);
    int (*prepare)(AlsaPcm* pcm);
    int (*drop)(AlsaPcm* pcm);
    int (*close)(AlsaPcm* pcm);
};

// The values of ALSA's enumerations that the sound output passes.
namespace alsa {
inline constexpr int playback = 0;              // SND_PCM_STREAM_PLAYBACK
inline constexpr int openNonblocking = 1;       // SND_PCM_NONBLOCK
inline constexpr int signed16Little = 2;        // SND_PCM_FORMAT_S16_LE
inline constexpr int interleavedWrites = 3;     // SND_PCM_ACCESS_RW_INTERLEAVED
}  // namespace alsa

inline constexpr char alsaLibraryName[] = "libasound.so.2";

// Loads the library of this file name and finds every entry point; false
// when the library or one of them is missing. From then on the library's own
// messages are dropped, so that none reaches the terminal.
bool loadAlsaLibrary(const char* fileName, AlsaLibrary& library);

}  // namespace backend
