// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the Script Encoder test data kept under tests/data.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_data {

inline std::filesystem::path ScriptEncoderDir() { return std::filesystem::path(TORVANE_TEST_DATA) / "script-encoder"; }

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_data
