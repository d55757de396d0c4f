// SPDX-License-Identifier: GPL-2.0-or-later
// torvane-scan: output, JSON, exit statuses; in-process and as a program.
#include "CliRun.h"
#include "JsonText.h"
#include "ScanCommand.h"
#include "Subprocess.h"
#include "TempTree.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Content the scanner treats as suspicious: every file holding it is expected to be reported as
// found.
const std::string kShell = "<% CreateObject(\"WScript.Shell\") %>";
// These name bytes are not valid UTF-8, so the tests can check that the path comes out unchanged
// as raw bytes in plain output and as base64 in JSON.
const std::string kGbkName = "\xC4\xBE\xC2\xED.asp";  // not UTF-8

class ScanCommandTest : public ::testing::Test {
protected:
    // site holds one clean file and one suspicious file. clean-site holds one clean file and a
    // dangling link, which is counted as unreadable rather than found.
    void SetUp() override {
        tree.File("site/clean.asp", "<% Response.Write(\"hi\") %>");
        tree.File("site/admin/" + kGbkName, kShell);
        tree.File("clean-site/index.asp", "nothing here");
        // The target "missing" is never created, so opening the link fails. The return value of
        // symlink is not checked.
        symlink("missing", tree.Path("clean-site/dangling.asp").c_str());
    }
    CTempTree tree;
};

// Only suspicious paths go to stdout, one per line with no decoration. The count line goes to
// stderr.
TEST_F(ScanCommandTest, PrintsSuspiciousPathsAsRawBytes) {
    const tagRUN r = RunScan({tree.Path("site")});
    EXPECT_EQ(r.nExit, EXIT_FOUND);
    EXPECT_EQ(r.strOut, tree.Path("site/admin/" + kGbkName) + "\n");
    // The two files examined are clean.asp and the file with the non-UTF-8 name.
    EXPECT_NE(r.strErr.find("2 files examined, 1 found"), std::string::npos) << r.strErr;
}

// The dangling link is named and counted on stderr, but the status still reports nothing found.
TEST_F(ScanCommandTest, UnreadableFileIsNamedWithoutChangingTheStatus) {
    const tagRUN r = RunScan({tree.Path("clean-site")});
    EXPECT_EQ(r.nExit, EXIT_NOTHING_FOUND);
    EXPECT_EQ(r.strOut, "");
    EXPECT_NE(r.strErr.find("dangling.asp"), std::string::npos) << r.strErr;
    EXPECT_NE(r.strErr.find("1 unreadable"), std::string::npos) << r.strErr;
}

// In JSON, a path that is valid UTF-8 goes out as "text" and any other path goes out
// base64-encoded as "bytes".
TEST_F(ScanCommandTest, JsonCarriesBytesOfNonUtf8PathsAndASummary) {
    // Adds a third file with a UTF-8 name, so site then has two finds, one of each path kind.
    tree.File(
        "site/ok/"
        "shell.asp",
        kShell);
    const tagRUN r = RunScan({"--json", tree.Path("site")});
    EXPECT_EQ(r.nExit, EXIT_FOUND);
    const std::string gbkLine =
        "{\"type\":\"found\",\"path\":{\"bytes\":\"" + Base64Encode(tree.Path("site/admin/" + kGbkName)) + "\"}}\n";
    const std::string utf8Line =
        "{\"type\":\"found\",\"path\":{\"text\":\"" + tree.Path("site/ok/shell.asp") + "\"}}\n";
    EXPECT_NE(r.strOut.find(gbkLine), std::string::npos) << r.strOut;
    EXPECT_NE(r.strOut.find(utf8Line), std::string::npos) << r.strOut;
    // The search starts at the last summary record. The counts are 3 examined (clean, non-UTF-8,
    // shell.asp), 2 found and 0 unreadable. bytes_read is left unchecked.
    const std::size_t last = r.strOut.rfind("{\"type\":\"summary\"");
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(r.strOut.find("\"files_examined\":3,\"files_found\":2,\"files_unreadable\":0,\"bytes_read\":", last),
              std::string::npos)
        << r.strOut;
}

TEST_F(ScanCommandTest, ExitStatuses) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        int nExit;
        const char* errHas;
    } cases[] = {
        {"clean", {tree.Path("clean-site")}, EXIT_NOTHING_FOUND, ""},
        {"found among several", {tree.Path("clean-site"), tree.Path("site")}, EXIT_FOUND, ""},
        {"missing folder", {tree.Path("site"), tree.Path("nope")}, EXIT_ERROR, "nope"},
        {"folder is a file", {tree.Path("clean-site/index.asp")}, EXIT_ERROR, "Not a directory"},
        {"bad option", {"--frobnicate", tree.Path("site")}, EXIT_ERROR, "--frobnicate"},
        {"no folder", {"--json"}, EXIT_ERROR, "no folder"},
        {"help", {"--help"}, EXIT_NOTHING_FOUND, ""},
        {"version", {"--version"}, EXIT_NOTHING_FOUND, ""},
        {"quiet", {"--quiet", tree.Path("site")}, EXIT_FOUND, ""},
        {"dash dash", {"--", tree.Path("site")}, EXIT_FOUND, ""},
    };
    for (const auto& c : cases) {
        const tagRUN r = RunScan(c.args);
        EXPECT_EQ(r.nExit, c.nExit) << c.name;
        // An empty errHas always matches because find("") returns 0, so those cases check only the
        // exit status.
        EXPECT_NE(r.strErr.find(c.errHas), std::string::npos) << c.name << ": " << r.strErr;
    }
}

TEST_F(ScanCommandTest, QuietPrintsNothing) {
    const tagRUN r = RunScan({"--quiet", tree.Path("site")});
    EXPECT_EQ(r.strOut, "");
    EXPECT_EQ(r.strErr, "");
}

// Runs the built binary as its own process, so output and statuses are checked outside the
// in-process runner too.
TEST_F(ScanCommandTest, TheProgramItself) {
    const auto r = RunProcess({TORVANE_SCAN_BINARY, tree.Path("site")});
    EXPECT_EQ(r.nExitCode, EXIT_FOUND);
    EXPECT_EQ(r.strStdout, tree.Path("site/admin/" + kGbkName) + "\n");
    EXPECT_EQ(RunProcess({TORVANE_SCAN_BINARY, tree.Path("nope")}).nExitCode, EXIT_ERROR);
}

TEST(JsonTextTest, Utf8ValidityAndBase64) {
    EXPECT_TRUE(IsValidUtf8("plain/路径.asp"));
    EXPECT_FALSE(IsValidUtf8("\xC4\xBE\xC2\xED"));  // GBK
    // IsValidUtf8 must reject truncated sequences, surrogate code points and overlong forms, not
    // just bytes that are invalid as lead bytes.
    EXPECT_FALSE(IsValidUtf8("\xE8\xB7"));          // cut short
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
    // Padding follows input length modulo 3: one byte gives two '=', two bytes give one '=', and
    // three bytes give none.
    EXPECT_EQ(Base64Encode(""), "");
    EXPECT_EQ(Base64Encode("f"), "Zg==");
    EXPECT_EQ(Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64Encode("foo"), "Zm9v");
    EXPECT_EQ(JsonQuote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
}

}  // namespace
