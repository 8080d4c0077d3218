/*
 * Turns an errno from the output's file work into a thrown FileFailure, folding many system errors
 * into a few report numbers.
 */
#include "app/output_failure.h"

#include <cerrno>

namespace app {
namespace {

int errorNumberFor(int error) {
    switch (error) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT: return console::errorNumber::diskFull;
        case ENOENT:
        case ENOTDIR: return console::errorNumber::pathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return console::errorNumber::pathFileAccessError;
        case EMFILE:
        case ENFILE: return console::errorNumber::tooManyFiles;
        case ENAMETOOLONG:
        case EINVAL: return console::errorNumber::badFileName;
        // An errno without a case, such as EIO from fsync, still gets a number here.
        default: return console::errorNumber::deviceIoError;
    }
}

}  // namespace

void failOutput(const std::string& name, ErrorKind kind, int error) {
    // The raw errno goes along because the number alone cannot tell ENOSPC from EFBIG.
    throw FileFailure{{errorNumberFor(error)}, kind, name, error};
}

}  // namespace app
