#pragma once
// A file descriptor with one owner, closed when the owner goes or takes
// another; -1 owns nothing. Moved, never copied: two owners would close it
// twice, the second time perhaps a descriptor opened since under that number.
#include <unistd.h>

#include <utility>

namespace console {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : descriptor(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : descriptor(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return descriptor; }
    bool valid() const { return descriptor >= 0; }
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(descriptor, -1); }
    // Closes what it owns (a failed close is not retried: on Linux the
    // descriptor is gone either way) and owns fd instead.
    void reset(int fd = -1) {
        if (descriptor >= 0) ::close(descriptor);
        descriptor = fd;
    }

private:
    int descriptor = -1;
};

}  // namespace console
