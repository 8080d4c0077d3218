// What an output name comes to: the kernel's reading of it, the way the file
// is written (replaced, in place, directly), what the replaced file keeps,
// and the one line on standard error that says which file failed and why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "app/run.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/error_report.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::centred;
using testing_support::FileSizeLimit;
using testing_support::readFile;
using testing_support::reportedMessage;

constexpr const char* picture = "AAAA\r\nBBBB\r\n";
constexpr const char* spliced = "\x1b[2JAAAABBBB\r\n";  // with /C: 8, 4 and 2 bytes in three writes

class OutputPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::reset();
        input = dir.write("in", picture);
    }

    // A run with /C; what it said on standard error goes to stderrText,
    // through a pipe, which no file-size limit cuts short.
    int run(const std::string& output) {
        fake::reset();
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        const int savedStderr = ::dup(STDERR_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[1]);
        const int status = app::run({input, output, "/C"});
        std::fflush(stderr);
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);
        stderrText.clear();
        char chunk[512];
        for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;)
            stderrText.append(chunk, static_cast<std::size_t>(got));
        ::close(ends[0]);
        return status;
    }

    void expectFailure(const std::string& message, const std::string& name, const std::string& reason, int status) {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(reportedMessage(), centred(message));
        EXPECT_EQ(stderrText, "korvanti: " + name + ": " + reason + "\n");
    }

    // Every name in the test's directory, at any depth.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path))
            found.insert(entry.path().string());
        return found;
    }

    // folder: "" or a folder in dir, with its slash.
    std::string specialBitsDifferences(const std::string& folder);

    testing_support::TempDir dir;
    std::string input;
    std::string stderrText;
};

TEST_F(OutputPathTest, NamesTheKernelRefusesFailBeforeAnythingIsWritten) {
    ASSERT_EQ(::symlink("loop", dir.file("loop").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", dir.file("dangling").c_str()), 0);
    const std::string longComponent(256, 'n');
    struct Case {
        std::string label;
        std::string output;
        std::string reason;
    };
    const Case cases[] = {
        {"a loop of links", dir.file("loop"), "Too many levels of symbolic links"},
        {"a name over 255 bytes", dir.file(longComponent), "File name too long"},
        {"a directory over 255 bytes", dir.file(longComponent + "/o"), "File name too long"},
        {"a path over 4,095 bytes", dir.file(std::string(4096, 'p')), "File name too long"},
        {"a link to nothing", dir.file("dangling"), "No such file or directory"},
        {"a new name ending in a slash", dir.file("new/"), "Is a directory"},
        {"a missing directory", dir.file("nodir/o"), "No such file or directory"},
        {"a directory", dir.path.string(), "Is a directory"},
    };
    const std::set<std::string> before = names();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        expectFailure("OUTPUT File Not Created", c.output, c.reason, run(c.output));
        EXPECT_EQ(names(), before);
        EXPECT_EQ(readFile(input), picture);
    }
}

// A name of 255 bytes, and a full path of 4,094 bytes that ends in a short
// name, so that a temporary name spelled out beside it would pass the limit.
// A fatal signal ends the run without unwinding: the back end's handler can
// remove the replacement only while it knows its name.
TEST_F(OutputPathTest, AReplacementIsNotedForTheSignalHandlerWhileItHasAName) {
    const std::string output = dir.write("out", "old");
    EXPECT_EQ(run(output), 0);
    ASSERT_EQ(fake::notedTemporaryFiles().size(), 1u);
    const std::string noted = fake::notedTemporaryFiles()[0];
    EXPECT_EQ(noted.rfind("/proc/self/fd/", 0), 0u) << noted;
    EXPECT_NE(noted.find("/.korvanti-"), std::string::npos) << noted;
    EXPECT_EQ(fake::temporaryFile(), "");  // renamed: nothing left to remove
    EXPECT_EQ(readFile(output), spliced);
}

TEST_F(OutputPathTest, TheLongestValidNamesAreCreatedAndReplaced) {
    std::string path = dir.path.string();
    while (path.size() + 1 + 250 + 2 < 4094) {
        path.append("/").append(250, 'd');
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    }
    const std::size_t nameLength = 4094 - path.size() - 1;
    path.append("/").append(nameLength, 'f');
    ASSERT_EQ(path.size(), 4094u);
    for (const std::string& name : {dir.file(std::string(255, 'n')), path}) {
        for (const char* label : {"new", "replaced"}) {
            SCOPED_TRACE(std::to_string(name.size()) + " bytes, " + label);
            EXPECT_EQ(run(name), 0) << stderrText;
            EXPECT_EQ(readFile(name), spliced);
        }
    }
}

// The other names would be cut off by a rename: the file is written in place.
TEST_F(OutputPathTest, AHardLinkedOutputIsNewUnderBothNames) {
    const std::string first = dir.write("first", "an old picture, longer than the new one\r\n");
    const std::string second = dir.file("second");
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    const std::set<std::string> before = names();
    EXPECT_EQ(run(first), 0);
    EXPECT_EQ(readFile(first), spliced);
    EXPECT_EQ(readFile(second), spliced);
    struct stat st;
    ASSERT_EQ(::stat(first.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(names(), before);
}

// The room is taken before the first byte, so a limit fails with the old file
// whole; writing until the limit bites would leave it half new.
TEST_F(OutputPathTest, AnInPlaceWriteBeyondASizeLimitLeavesTheFileAsItWas) {
    const std::string first = dir.write("first", "old\r\n");
    const std::string second = dir.file("second");
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    int status;
    {
        FileSizeLimit limit(std::string(spliced).size() - 1);
        status = run(first);
    }
    expectFailure("OUTPUT File Write Error", first, "File too large", status);
    EXPECT_EQ(readFile(first), "old\r\n");
    EXPECT_EQ(readFile(second), "old\r\n");
}

// The limit falls inside the first write, between two, inside a line's write
// and inside the last CR LF; at the exact size the run succeeds.
TEST_F(OutputPathTest, ASizeLimitAnywhereInTheWritesLeavesTheOldFile) {
    const std::string old = dir.write("old", "precious");
    const std::set<std::string> before = names();
    const rlim_t size = std::string(spliced).size();
    for (const rlim_t limit : {rlim_t{5}, rlim_t{8}, rlim_t{10}, size - 1}) {
        SCOPED_TRACE(limit);
        int status;
        {
            FileSizeLimit fileSizeLimit(limit);
            status = run(old);
        }
        expectFailure("OUTPUT File Write Error", old, "File too large", status);
        EXPECT_EQ(readFile(old), "precious");
        EXPECT_EQ(names(), before);
    }
    {
        FileSizeLimit fileSizeLimit(size);
        EXPECT_EQ(run(old), 0);
    }
    EXPECT_EQ(readFile(old), spliced);
}

// An ACL as the system stores it: a version, then tag, permissions and id.
std::string accessAcl(std::uint32_t user) {
    std::string acl;
    auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    constexpr std::uint32_t undefined = 0xFFFFFFFF;
    put(2, 4);
    for (const auto& [tag, perm, id] : {std::tuple{0x01u, 6u, undefined}, std::tuple{0x02u, 4u, user},
                                        std::tuple{0x04u, 4u, undefined}, std::tuple{0x10u, 4u, undefined},
                                        std::tuple{0x20u, 0u, undefined}}) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return acl;
}

std::string attribute(const std::string& file, const char* name) {
    std::string value(256, '\0');
    const ssize_t length = ::getxattr(file.c_str(), name, value.data(), value.size());
    value.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    return value;
}

// The old file's mode, not the umask's; its attributes and ACL; its owner and
// group where the run may give a file away (root, as in CI).
TEST_F(OutputPathTest, AReplacedFileKeepsModeOwnerAttributesAndAcl) {
    const std::string old = dir.write("old", "old");
    const std::string acl = accessAcl(65534);
    if (::setxattr(old.c_str(), "user.origin", "camera", 6, 0) != 0 ||
        ::setxattr(old.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes or ACLs";
    ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(old.c_str(), 65534, 65534), 0);
    }
    struct stat before;
    ASSERT_EQ(::stat(old.c_str(), &before), 0);
    const std::string storedAcl = attribute(old, "system.posix_acl_access");

    const mode_t mask = ::umask(077);
    const int status = run(old);
    ::umask(mask);
    EXPECT_EQ(status, 0) << stderrText;
    EXPECT_EQ(readFile(old), spliced);
    struct stat after;
    ASSERT_EQ(::stat(old.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written in place
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(attribute(old, "user.origin"), "camera");
    EXPECT_EQ(attribute(old, "system.posix_acl_access"), storedAcl);
    if (root) {
        EXPECT_EQ(after.st_uid, 65534u);
        EXPECT_EQ(after.st_gid, 65534u);
    }
}

// What a write by this process leaves of a file's special bits: the kernel
// clears set-user-ID, and set-group-ID where the group may execute, when the
// writer lacks CAP_FSETID (anyone but root), and keeps the sticky bit.
mode_t modeAfterAWrite(const std::string& file, mode_t mode) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    struct stat st{};
    if (fd < 0 || ::fchmod(fd, mode) != 0 || ::write(fd, "x", 1) != 1 || ::fstat(fd, &st) != 0) st.st_mode = 0;
    ::close(fd);
    ::unlink(file.c_str());
    return st.st_mode & 07777;
}

// For each special mode, in a file replaced and in one written in place
// (it has a second name): the mode the run leaves beside the mode a write
// leaves; one line for each case where they differ.
std::string OutputPathTest::specialBitsDifferences(const std::string& folder) {
    std::string differences;
    for (const mode_t mode : {04755u, 02755u, 02644u, 01644u, 07755u}) {
        for (const bool inPlace : {false, true}) {
            const std::string old = dir.write(folder + "special", "old");
            const std::string other = dir.file(folder + "special-link");
            if (inPlace) ::link(old.c_str(), other.c_str());
            ::chmod(old.c_str(), mode);
            struct stat before{};
            struct stat after{};
            ::stat(old.c_str(), &before);
            const int status = run(old);
            ::stat(old.c_str(), &after);
            const mode_t expected = modeAfterAWrite(dir.file(folder + "probe"), mode);
            const mode_t got = after.st_mode & 07777;
            if (status != 0 || readFile(old) != spliced || (after.st_ino == before.st_ino) != inPlace || got != expected) {
                char line[160];
                std::snprintf(line, sizeof line, "%04o %s: status %d, mode %04o, a write leaves %04o%s\n",
                              static_cast<unsigned>(mode), inPlace ? "in place" : "replaced", status,
                              static_cast<unsigned>(got), static_cast<unsigned>(expected),
                              (after.st_ino == before.st_ino) != inPlace ? ", written the other way" : "");
                differences += line;
            }
            ::unlink(old.c_str());
            ::unlink(other.c_str());
        }
    }
    return differences;
}

// The special bits of an existing output fare as in any write of the file:
// a replacement gives them back to the new file before its first byte, so
// the kernel's rule for writes applies to it as to a file written in place.
// Root keeps them all; another user keeps the sticky bit and set-group-ID
// without group execute, as a child of the test that gives up root shows.
TEST_F(OutputPathTest, SpecialModeBitsFareAsAWriteOfTheFileLeavesThem) {
    EXPECT_EQ(specialBitsDifferences(""), "");
    if (::geteuid() != 0) return;
    EXPECT_EQ(modeAfterAWrite(dir.file("probe"), 06755), 06755u);  // the bits root keeps
    const std::string users = dir.file("users");
    ASSERT_EQ(::mkdir(users.c_str(), 0755), 0);
    ASSERT_EQ(::chown(users.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string differences = "a child that could not give up root\n";
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) {
            differences = modeAfterAWrite(users + "/probe", 04755) == 0755 ? "" : "the kernel kept set-user-ID\n";
            differences += specialBitsDifferences("users/");
        }
        [[maybe_unused]] const ssize_t sent = ::write(ends[1], differences.data(), differences.size());
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string differences;
    char chunk[512];
    for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;) differences.append(chunk, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(differences, "") << "as user 65534";
}

// A default ACL of the directory would give the replacement an ACL of its own.
TEST_F(OutputPathTest, AReplacedFileGetsNoAclTheOldOneLacked) {
    const std::string sub = dir.file("sub");
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    const std::string old = dir.write("sub/old", "old");
    const std::string acl = accessAcl(65534);
    if (::setxattr(sub.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no ACLs";
    EXPECT_EQ(run(old), 0) << stderrText;
    EXPECT_EQ(readFile(old), spliced);
    EXPECT_EQ(attribute(old, "system.posix_acl_access"), "");
}

// The kernel's name for the open file leads to the target's directory: the
// link stays a link, and the file behind it is a new one.
TEST_F(OutputPathTest, ALinkStaysAndTheFileBehindItIsReplaced) {
    const std::string sub = dir.file("sub");
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    const std::string target = dir.write("sub/target", "old");
    const std::string link = dir.file("link");
    ASSERT_EQ(::symlink("sub/target", link.c_str()), 0);
    struct stat before;
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    EXPECT_EQ(run(link), 0) << stderrText;
    EXPECT_EQ(readFile(target), spliced);
    struct stat after;
    ASSERT_EQ(::lstat(link.c_str(), &after), 0);
    EXPECT_TRUE(S_ISLNK(after.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
}

TEST_F(OutputPathTest, ANewFileFollowsTheUmask) {
    const mode_t mask = ::umask(077);
    const int status = run(dir.file("new"));
    ::umask(mask);
    EXPECT_EQ(status, 0);
    struct stat st;
    ASSERT_EQ(::stat(dir.file("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

// A descriptor's name reaches the pipe behind it, which is written directly.
TEST_F(OutputPathTest, ADescriptorNameGetsTheExactBytes) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_EQ(run("/dev/fd/" + std::to_string(ends[1])), 0) << stderrText;
    ::close(ends[1]);
    std::string received(64, '\0');
    const ssize_t length = ::read(ends[0], received.data(), received.size());
    ::close(ends[0]);
    received.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    EXPECT_EQ(received, spliced);
}

// The input's failures name it in the same way, with the report's message.
TEST_F(OutputPathTest, InputFailuresNameTheFileAndTheReason) {
    struct Case {
        std::string input;
        std::string message;
        std::string reason;
    };
    const Case cases[] = {
        {dir.file("missing"), "INPUT File Not Found!", "No such file or directory"},
        {dir.path.string(), "INPUT File Not Found!", "Is a directory"},
        {"/proc/self/mem", "INPUT File Read Error", "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        input = c.input;
        expectFailure(c.message, c.input, c.reason, run(dir.file("out")));
        EXPECT_FALSE(testing_support::fileExists(dir.file("out")));
    }
}

// A device that is always full: the write's own reason reaches standard error.
TEST_F(OutputPathTest, AWriteErrorNamesTheFileAndTheReason) {
    expectFailure("OUTPUT File Write Error", "/dev/full", "No space left on device", run("/dev/full"));
}

}  // namespace
