#pragma once
// How failures and the end of a run travel: both are exceptions that unwind
// to the entry point, so files close and the terminal is restored on the way.

namespace console {

// Error numbers carried by a failure.
namespace errorNumber {
inline constexpr int illegalFunctionCall = 5;  // an argument out of range
inline constexpr int outOfMemory = 7;
inline constexpr int subscriptOutOfRange = 9;  // a table is full
inline constexpr int duplicateDefinition = 10; // a table created twice
inline constexpr int fileNotFound = 53;
inline constexpr int deviceIoError = 57;
inline constexpr int diskFull = 61;
inline constexpr int badFileName = 64;
inline constexpr int tooManyFiles = 67;
inline constexpr int permissionDenied = 70;
inline constexpr int pathFileAccessError = 75;
inline constexpr int pathNotFound = 76;
}  // namespace errorNumber

// A service met a failure it cannot handle.
struct Failure {
    int number;
};

// The run is over: unwind to the entry point, which ends it with this status.
struct RunEnd {
    int status;
};

}  // namespace console
