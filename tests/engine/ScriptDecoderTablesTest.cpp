// SPDX-License-Identifier: GPL-2.0-or-later
// The compiled-in tables against the published raw triplets, pattern and
// derived decode tables kept as plain data under tests/data.
#include "ScriptEncoderTables.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Lines of one "[section]" of a data file, comments and blank lines dropped.
std::vector<std::string> SectionLines(const std::string& text, const std::string& section) {
    // Anything after '#' is a comment, so data can't hold '#'. Any line with '[' is a header, and
    // inside stays true only while the header names this section.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (line.find('[') != std::string::npos) {
            inside = line.find("[" + section + "]") != std::string::npos;
            continue;
        }
        if (inside) lines.push_back(line);
    }
    return lines;
}

// Words are split on whitespace; std::stoul throws on a word that is not a number, which fails the
// test.
std::vector<unsigned long> Numbers(const std::vector<std::string>& lines, int base) {
    std::vector<unsigned long> values;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string word;
        while (in >> word) values.push_back(std::stoul(word, nullptr, base));
    }
    return values;
}

// Each triplet row is index, plain byte and three encoded bytes, all but the index in hex. The
// index must equal the row's position, and the plain byte must equal PlainOfTriplet.
TEST(ScriptEncoderTables, RawTripletsAndPatternEqualThePublishedOnes) {
    const std::string text = test_data::ReadFile(test_data::ScriptEncoderDir() / "tables.txt");
    const std::vector<std::string> triplets = SectionLines(text, "triplets");
    ASSERT_EQ(triplets.size(), 97u);
    script_encoder::RawTriplets parsed{};
    for (std::size_t n = 0; n < triplets.size(); ++n) {
        std::istringstream in(triplets[n]);
        std::string number, plain, e0, e1, e2;
        in >> number >> plain >> e0 >> e1 >> e2;
        ASSERT_EQ(std::stoul(number), n);
        ASSERT_EQ(std::stoul(plain, nullptr, 16), script_encoder::PlainOfTriplet(static_cast<int>(n)));
        parsed[n] = {static_cast<std::uint8_t>(std::stoul(e0, nullptr, 16)),
                     static_cast<std::uint8_t>(std::stoul(e1, nullptr, 16)),
                     static_cast<std::uint8_t>(std::stoul(e2, nullptr, 16))};
        EXPECT_EQ(parsed[n], script_encoder::kRawTriplets[n]) << "triplet " << n;
    }

    // The pattern section is decimal and must hold exactly 64 entries, one for each position the
    // decoder cycles through modulo 64.
    const std::vector<unsigned long> pattern = Numbers(SectionLines(text, "pattern"), 10);
    ASSERT_EQ(pattern.size(), 64u);
    for (std::size_t p = 0; p < 64; ++p) EXPECT_EQ(pattern[p], script_encoder::kPattern[p]) << "position " << p;

    // The tables built from the file's own triplets equal the compiled ones.
    EXPECT_EQ(script_encoder::BuildDecodeTables(parsed), script_encoder::kDecodeTables);
}

// Three tables of 128 hex entries each, one per byte below 0x80, which is the range that table
// decoding indexes.
TEST(ScriptEncoderTables, BuiltTablesEqualThePublishedDecodeTables) {
    const std::string text = test_data::ReadFile(test_data::ScriptEncoderDir() / "decode-tables.txt");
    for (std::size_t k = 0; k < 3; ++k) {
        const std::vector<unsigned long> entries = Numbers(SectionLines(text, "table" + std::to_string(k)), 16);
        ASSERT_EQ(entries.size(), 128u) << "table " << k;
        for (std::size_t b = 0; b < 128; ++b)
            EXPECT_EQ(entries[b], script_encoder::kDecodeTables[k][b]) << "table " << k << " entry " << b;
    }
}

}  // namespace
