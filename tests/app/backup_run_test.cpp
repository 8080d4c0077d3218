// Backups of a replaced output, as cp, mv and install keep them, and the
// drawing a splice over itself would lose, kept without being asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "app/run.h"
#include "tests/fake_platform/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::fileExists;
using testing_support::readFile;

// Rows of 3 and 80 columns: spliced, the first runs into the second.
const std::string skewed = "one\r\n" + std::string(80, '#') + "\r\n";
const std::string skewedSpliced = "one" + std::string(80, '#') + "\r\n";

struct Environment {
    const char* suffix = nullptr;          // SIMPLE_BACKUP_SUFFIX
    const char* versionControl = nullptr;  // VERSION_CONTROL
};

void setOrUnset(const char* name, const char* value) {
    if (value != nullptr)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

class BackupRun : public ::testing::Test {
protected:
    int run(std::vector<std::string> arguments, Environment environment = {}) {
        fake::reset();
        setOrUnset("SIMPLE_BACKUP_SUFFIX", environment.suffix);
        setOrUnset("VERSION_CONTROL", environment.versionControl);
        ::testing::internal::CaptureStderr();
        const int status = app::run(arguments);
        said = ::testing::internal::GetCapturedStderr();
        setOrUnset("SIMPLE_BACKUP_SUFFIX", nullptr);
        setOrUnset("VERSION_CONTROL", nullptr);
        return status;
    }
    testing_support::TempDir dir;
    std::string said;
};

// A picture spliced over itself that will not look as drawn: the original
// is kept under the name each setting gives, and standard error says where.
TEST_F(BackupRun, ASkewedPictureSplicedOverItselfKeepsTheOriginal) {
    struct Case {
        std::vector<std::string> options;
        Environment environment;
        std::string backup;  // empty: none kept
    };
    const Case cases[] = {
        {{}, {}, "art~"},
        {{}, {".orig", nullptr}, "art.orig"},
        {{}, {"/etc", nullptr}, "art~"},  // a suffix naming another directory is none
        {{}, {nullptr, "numbered"}, "art.~1~"},
        {{}, {nullptr, "none"}, ""},
        {{"--backup=none"}, {}, ""},
        {{"--backup=t"}, {}, "art.~1~"},
    };
    for (const Case& c : cases) {
        testing_support::TempDir here;
        const std::string art = here.write("art", skewed);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {art, art});
        EXPECT_EQ(run(arguments, c.environment), 0);
        EXPECT_EQ(readFile(art), skewedSpliced);
        EXPECT_EQ(here.entryCount(), c.backup.empty() ? 1 : 2) << c.backup;
        // The remedy starts from the file that still holds the drawing.
        const std::string remedy = "korvanti:   to keep it as drawn: korvanti --fit ";
        if (c.backup.empty()) {
            EXPECT_EQ(said.find(remedy), std::string::npos) << said;
            continue;
        }
        EXPECT_NE(said.find(remedy + here.file(c.backup) + " " + art + "\n"), std::string::npos) << said;
        EXPECT_EQ(readFile(here.file(c.backup)), skewed) << c.backup;
        EXPECT_NE(said.find("korvanti: the picture as drawn is kept in " + here.file(c.backup) + "\n"),
                  std::string::npos)
            << said;
    }
}

// --backup for any replacement: the old output kept by each method, a new
// output with nothing to keep, an output of two names overwritten in place.
TEST_F(BackupRun, EachMethodKeepsTheReplacedOutput) {
    const std::string input = dir.write("in", "new\r\n");
    const std::string output = dir.write("out", "first\r\n");
    EXPECT_EQ(run({"--backup=simple", input, output}), 0);
    EXPECT_EQ(readFile(output), "new\r\n");
    EXPECT_EQ(readFile(dir.file("out~")), "first\r\n");
    EXPECT_EQ(said, "");  // asked for, a backup goes without saying

    dir.write("out", "second\r\n");
    EXPECT_EQ(run({"-b", input, output}), 0);  // existing: simple, while none is numbered
    EXPECT_EQ(readFile(dir.file("out~")), "second\r\n");

    dir.write("out.~3~", "third\r\n");
    dir.write("out", "fourth\r\n");
    EXPECT_EQ(run({"--backup", input, output}), 0);  // existing: numbered, now there is one
    EXPECT_EQ(readFile(dir.file("out.~4~")), "fourth\r\n");
    EXPECT_EQ(readFile(dir.file("out~")), "second\r\n");

    dir.write("out", "fifth\r\n");
    EXPECT_EQ(run({"--backup", input, output}, {nullptr, "simple"}), 0);
    EXPECT_EQ(readFile(dir.file("out~")), "fifth\r\n");
    EXPECT_EQ(dir.entryCount(), 5);

    EXPECT_EQ(run({"-b", input, dir.file("fresh")}), 0);
    EXPECT_FALSE(fileExists(dir.file("fresh~")));

    const std::string linked = dir.write("linked", "sixth, longer than the new one\r\n");
    ASSERT_EQ(::link(linked.c_str(), dir.file("other").c_str()), 0);
    EXPECT_EQ(run({"--backup=numbered", input, linked}), 0);
    EXPECT_EQ(readFile(linked), "new\r\n");
    EXPECT_EQ(readFile(dir.file("other")), "new\r\n");
    EXPECT_EQ(readFile(dir.file("linked.~1~")), "sixth, longer than the new one\r\n");
    EXPECT_EQ(dir.entryCount(), 9);  // no copy of the old content left
}

TEST_F(BackupRun, AnUnknownMethodIsRefusedBeforeTheScreen) {
    const std::string input = dir.write("in", "new\r\n");
    EXPECT_EQ(run({"--backup=sometimes", input, dir.file("out")}), 1);
    EXPECT_EQ(said, "korvanti: invalid backup method sometimes for '--backup': use none, simple, numbered or existing\n");
    EXPECT_EQ(run({"-b", input, dir.file("out")}, {nullptr, "x\x1b[2J"}), 1);
    EXPECT_EQ(said, "korvanti: invalid backup method 'x'$'\\033''[2J' for VERSION_CONTROL: use none, simple, numbered or "
                    "existing\n");
    EXPECT_EQ(fake::clearCount(), 0);
    EXPECT_FALSE(fileExists(dir.file("out")));
}

}  // namespace
