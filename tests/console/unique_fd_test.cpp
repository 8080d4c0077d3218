/*
 * Checks that a descriptor has one owner at a time. Each test opens its own descriptors on
 * /dev/null, takes them through construction, move, release or reset, then checks both what the
 * owner reports and whether the kernel still has the number open.
 */
#include "windows/console/unique_fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <utility>

namespace {

using console::UniqueFd;

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// A descriptor that nothing else in the test owns.
int openDescriptor() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    return fd;
}

TEST(UniqueFd, ClosesWhatItOwnsWhenItGoes) {
    const int fd = openDescriptor();
    {
        const UniqueFd owner{fd};
        EXPECT_TRUE(owner.valid());
        EXPECT_EQ(owner.get(), fd);
    }
    EXPECT_FALSE(isOpen(fd));
}

TEST(UniqueFd, AMoveHandsTheDescriptorOnAndTheOldOwnerHoldsNothing) {
    const int fd = openDescriptor();
    UniqueFd first{fd};
    UniqueFd second{std::move(first)};
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(second.get(), fd);
    const int other = openDescriptor();
    UniqueFd third{other};
    third = std::move(second);  // the one it held is closed
    EXPECT_FALSE(isOpen(other));
    EXPECT_EQ(third.get(), fd);
    EXPECT_TRUE(isOpen(fd));
}

TEST(UniqueFd, ReleaseGivesItUpOpenAndResetClosesTheOldOne) {
    const int fd = openDescriptor();
    UniqueFd owner{fd};
    EXPECT_EQ(owner.release(), fd);
    EXPECT_FALSE(owner.valid());
    EXPECT_TRUE(isOpen(fd));
    owner.reset(fd);
    // Opened while fd is still open, so the two numbers differ. Opened after the close, it could
    // take fd's number, and the isOpen check below would then see the wrong descriptor.
    const int other = openDescriptor();
    owner.reset(other);
    EXPECT_FALSE(isOpen(fd));
    EXPECT_EQ(owner.get(), other);
    owner.reset();
    EXPECT_FALSE(isOpen(other));
}

}  // namespace
