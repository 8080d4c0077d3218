#pragma once
// The files the benchmarks work on: a private directory that is removed at
// the end, and the inputs of the largest splice.
#include <string>

namespace bench {

// A fresh directory under base (made if missing), removed with its files.
class BenchDir {
public:
    explicit BenchDir(const std::string& base);
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    ~BenchDir();

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes the bytes to a file of this name; returns its path, "" on failure.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// 5,000 lines of 255 bytes: the table full, every entry at its limit. A line
// of 255 bytes ends there, so these need no line end at all.
std::string fullTableInput();
// 5,000 lines of 254 bytes, each ended by CR LF: the largest input of
// CR LF ended lines the table takes.
std::string crLfLinesInput();
// 5,000 lines of 255 bytes, each followed by CR LF. The CR after a full line
// ends an empty next line, so this is 10,000 lines: the 5,001st fills the
// table and the run ends in the error report without writing.
std::string overfullInput();

std::string fileContents(const std::string& path);
long long fileSize(const std::string& path);

}  // namespace bench
