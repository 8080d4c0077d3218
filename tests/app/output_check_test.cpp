// What a dry run finds out about an output's place without touching it:
// permissions as the user who runs it has them, and a read-only file system
// that even root cannot write.
#include "app/output_check.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

using testing_support::TempDir;

constexpr uid_t nobody = 65534;

// outputProblem as an unprivileged user sees it, in a child process so that
// the test's own identity stays.
int problemAsNobody(const std::string& name) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::getuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(255);
        ::_exit(app::outputProblem(name));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OutputCheck, NoPermissionToWriteTheDirectoryOrTheFile) {
    TempDir dir;
    ::chmod(dir.path.c_str(), 0755);
    const std::string closed = dir.file("closed");
    std::filesystem::create_directory(closed);
    ::chmod(closed.c_str(), 0555);
    const std::string open = dir.file("open");
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0777);
    const std::string readOnly = dir.write("open/read-only", "x");
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_EQ(problemAsNobody(closed + "/new"), EACCES);
    EXPECT_EQ(problemAsNobody(readOnly), EACCES);
    EXPECT_EQ(problemAsNobody(open + "/new"), 0);
    EXPECT_FALSE(testing_support::fileExists(open + "/new"));
}

TEST(OutputCheck, AReadOnlyFileSystemRefusesEvenRoot) {
    TempDir dir;
    const std::string mountPoint = dir.file("ro");
    std::filesystem::create_directory(mountPoint);
    if (::mount("korvanti-ro", mountPoint.c_str(), "tmpfs", MS_RDONLY, "size=16k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(app::outputProblem(mountPoint + "/new"), EROFS);
    EXPECT_EQ(app::outputProblem(mountPoint), EISDIR);
    ::umount(mountPoint.c_str());
}

TEST(OutputCheck, AWritableNewOrExistingNameIsNoProblem) {
    TempDir dir;
    const std::string existing = dir.write("old", "x");
    EXPECT_EQ(app::outputProblem(existing), 0);
    EXPECT_EQ(app::outputProblem(dir.file("new")), 0);
    // A dangling link is not followed to make a new file.
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("link"));
    EXPECT_EQ(app::outputProblem(dir.file("link")), ENOENT);
    EXPECT_EQ(dir.entryCount(), 2);
}

}  // namespace
