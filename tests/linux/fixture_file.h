#pragma once
// Reading the reference tables in tests/linux/fixtures: one entry a line,
// fields split by tabs, lines starting with '#' left out.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fixture_file {

inline std::vector<std::vector<std::string>> entries(const std::string& name) {
    std::ifstream file(std::string(KORVANTI_LINUX_FIXTURES) + "/" + name);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

}  // namespace fixture_file
