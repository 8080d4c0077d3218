/*
 * Ties a uniquely named directory to an object's lifetime, with helpers that write files into it,
 * read them back and check what exists.
 */
#pragma once
// A fresh directory for a test's files, removed with everything in it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

namespace testing_support {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp replaces the X's in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvanti-test-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        // A test may have taken away the owner's rights, without which the entries could not be
        // removed.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    }
    // The names in the directory, for checking that nothing was left behind.
    int entryCount() const {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(path), {}));
    }
};

inline std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The link itself is looked at, not its target, so a dangling symlink counts as existing.
inline bool fileExists(const std::string& name) { return std::filesystem::exists(std::filesystem::symlink_status(name)); }

}  // namespace testing_support
