// tests/firmware/FirmwareFixtures.h
#pragma once

// Reading the fixtures kept beside the firmware tests (made by the scripts in fixtures/).

#include "support/BuildPaths.h"
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace arvo::test {

inline std::string FirmwareFixturePath(const std::string& name)
{
    return std::string(arvo::test::SourceDir()) + "/tests/firmware/fixtures/" + name;
}

inline std::vector<uint8_t> ReadFixtureBytes(const std::string& name)
{
    std::ifstream file(FirmwareFixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The whitespace-separated fields of every line that is neither empty nor a '#' comment.
inline std::vector<std::vector<std::string>> ReadFixtureRows(const std::string& name)
{
    std::ifstream file(FirmwareFixturePath(name));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        rows.emplace_back(std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>());
    }
    return rows;
}

inline std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t index = 0; index + 1 < hex.size(); index += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(index, 2), nullptr, 16)));
    }
    return bytes;
}

}  // namespace arvo::test
