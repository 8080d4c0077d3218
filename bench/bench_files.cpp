/*
 * Builds the splice inputs in memory and carries bytes to and from files. The inputs come from one
 * line generator and differ only in line length and line end. File failures come back as an empty
 * path, empty contents or -1.
 */
#include "bench/bench_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <stdlib.h>

namespace bench {
namespace {

constexpr int tableLines = 5000;
constexpr int longestLine = 255;

// A line of printable picture bytes with a colour change in front, as art has.
std::string artLine(int number, int length) {
    // For number 9 the digit is 1: the line opens with the seven bytes ESC [1;31m, and its first
    // letter is Q, (7 + 9) % 26 = 16 past A.
    std::string line = "\x1b[1;3" + std::to_string(number % 8) + "m";
    while (static_cast<int>(line.size()) < length)
        line.push_back(static_cast<char>('A' + (line.size() + static_cast<std::size_t>(number)) % 26));
    line.resize(static_cast<std::size_t>(length));
    return line;
}

}  // namespace

BenchDir::BenchDir(const std::string& base) {
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    // mkdtemp writes the name over the X's in place; on failure path_ stays empty, so ok() is
    // false and the destructor removes nothing.
    std::string pattern = base + "/korvanti-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

BenchDir::~BenchDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Needs ok(): with an empty path_ the name would fall in the root directory.
std::string BenchDir::write(const std::string& name, const std::string& bytes) const {
    const std::string path = file(name);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // Closing flushes the buffer, so a write that fails late still shows in the test below.
    out.close();
    return out ? path : std::string{};
}

std::string fullTableInput() {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(tableLines) * longestLine);
    for (int k = 1; k <= tableLines; ++k) bytes += artLine(k, longestLine);
    return bytes;
}

std::string crLfLinesInput() {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(tableLines) * (longestLine + 1));
    for (int k = 1; k <= tableLines; ++k) bytes += artLine(k, longestLine - 1) + "\r\n";
    return bytes;
}

std::string overfullInput() {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(tableLines) * (longestLine + 2));
    for (int k = 1; k <= tableLines; ++k) bytes += artLine(k, longestLine) + "\r\n";
    return bytes;
}

std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

long long fileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

}  // namespace bench
