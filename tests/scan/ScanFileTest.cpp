// SPDX-License-Identifier: GPL-2.0-or-later
// Reading one file: the mebibyte limit, 64-bit sizes, empty files.
#include "ScanNotify.h"
#include "ScanWorker.h"
#include "TempTree.h"
#include "TrojanKeywords.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The string is 13 bytes long, and the limit cases place it relative to that length.
const std::string kShell = "WScript.Shell";

class ScanFileTest : public ::testing::Test {
protected:
    void SetUp() override { BuildTrojanKeywords(); }

    bool Scan(const std::string& path, tagSCANFILERESULT& result) {
        std::FILE* fp = std::fopen(path.c_str(), "rb");
        EXPECT_NE(fp, nullptr);
        return ScanFile(fp, result);
    }

    CTempTree tree;
};

// Each case checks the verdict and that no more than the limit is read.
TEST_F(ScanFileTest, ReadsUpToTheLimitAndNoFurther) {
    const long long limit = SCAN_READ_LIMIT;
    const struct {
        const char* name;
        long long size;
        long long shellAt;
        bool bSuspicious;
    } cases[] = {
        {"exactly the limit, shell at its end", limit, limit - 13, true},
        {"one byte over, shell ends past the limit", limit + 1, limit - 12, false},
        {"3 MiB, shell after the first MiB", 3 * limit, limit + 100, false},
        {"small", 100, 10, true},
    };
    for (const auto& c : cases) {
        std::string content(static_cast<std::size_t>(c.size), 'x');
        content.replace(static_cast<std::size_t>(c.shellAt), kShell.size(), kShell);
        const std::string path = tree.File("f.asp", content);
        tagSCANFILERESULT result;
        EXPECT_EQ(Scan(path, result), c.bSuspicious) << c.name;
        EXPECT_EQ(result.nBytesRead, std::min(c.size, limit)) << c.name;
    }
}

// If the size were cut to 32 bits, 2^32 + 10 would become 10, and only "WScript.Sh" would be read.
TEST_F(ScanFileTest, SizeOverFourGibibytesIsNotTruncatedTo32Bits) {
    // 4 GiB + 10 bytes, sparse: a 32-bit size would read only 10 bytes.
    const std::string path = tree.File("huge.asp", "");
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, kShell.data(), kShell.size(), 0), static_cast<ssize_t>(kShell.size()));
    // ftruncate extends the file without writing data, so the 4 GiB file costs almost no disk
    // space.
    ASSERT_EQ(ftruncate(fd, (1LL << 32) + 10), 0);
    close(fd);
    tagSCANFILERESULT result;
    EXPECT_TRUE(Scan(path, result));
    EXPECT_EQ(result.nBytesRead, SCAN_READ_LIMIT);
}

TEST_F(ScanFileTest, EmptyFileIsCleanWithoutReading) {
    tagSCANFILERESULT result;
    EXPECT_FALSE(Scan(tree.File("empty.asp", ""), result));
    // A zero size means nothing is read and no read error is reported.
    EXPECT_EQ(result.nBytesRead, 0);
    EXPECT_EQ(result.nReadErrno, 0);
}

// On Linux, fopen succeeds on a folder, but fread then fails with EISDIR.
TEST_F(ScanFileTest, ReadErrorIsReportedAndJudgedClean) {
    // A folder opened as a file: seeking works, reading fails.
    std::FILE* fp = std::fopen(tree.Folder("dir").c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    tagSCANFILERESULT result;
    EXPECT_FALSE(ScanFile(fp, result));
    EXPECT_NE(result.nReadErrno, 0);
}

}  // namespace
