// SPDX-License-Identifier: GPL-2.0-or-later
// Real web shells and real clean pages, judged by the classifier and by an
// independent Perl statement of the signatures.
#include "Subprocess.h"
#include "TrojanContent.h"
#include "TrojanKeywords.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reads the whole file, keeps its first 1048576 bytes, and gives false for an empty file without
// calling the classifier.
bool ClassifyFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.size() > 1048576) content.resize(1048576);
    if (content.empty()) return false;
    content.push_back('\0');
    return CheckTrojanContent(content.data(), content.size() - 1);
}

TEST(CorpusTest, AgreesWithThePerlOracle) {
    BuildTrojanKeywords();
    // All files of both sets go to one Perl run, which prints a verdict word and a path on each
    // line.
    std::vector<std::string> argv = {"perl", TORVANE_SIGNATURE_ORACLE};
    for (const char* set : {"/corpus/shells", "/corpus/clean"})
        for (const auto& entry : fs::directory_iterator(std::string(TORVANE_TEST_DATA) + set))
            argv.push_back(entry.path().string());
    const auto oracle = RunProcess(argv);
    ASSERT_EQ(oracle.nExitCode, 0);

    std::istringstream lines(oracle.strStdout);
    std::string verdict, path;
    int judged = 0, suspicious = 0;
    // The verdict is read as a word and the rest of the line as the path, so paths with blanks
    // survive.
    while (lines >> verdict && std::getline(lines >> std::ws, path)) {
        if (verdict == "-") continue;  // UTF-16 or encoded: other tests
        ++judged;
        suspicious += verdict == "1";
        EXPECT_EQ(ClassifyFile(path), verdict == "1") << path;
    }
    // Floors on both counts keep an empty or shrunken corpus from passing with nothing judged.
    EXPECT_GT(judged, 20);
    EXPECT_GT(suspicious, 5);
}

TEST(CorpusTest, Utf16ShellIsConvertedAndFound) {
    BuildTrojanKeywords();
    // A UTF-16 shell is judged here directly, through conversion.
    EXPECT_TRUE(ClassifyFile(std::string(TORVANE_TEST_DATA) + "/corpus/shells/xl7dev__Aspx__Code-by-Bin.aspx"));
}

}  // namespace
