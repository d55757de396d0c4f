// SPDX-License-Identifier: GPL-2.0-or-later
#include "CliRun.h"
#include "ScriptDecoder.h"
#include "TestData.h"
#include "Subprocess.h"
#include "TempTree.h"
#include "TestScriptEncoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Encoded, this script contains no "Shell", so a scan can flag it only from its decoded text.
const char kShellScript[] = "Set o = Server.CreateObject(\"WScript.Shell\")\r\no.Run Request(\"c\")";
const char kInnocentScript[] = "Response.Write \"Hello, visitor\"";

// ---- --decode ------------------------------------------------------------

TEST(DecodeCommand, PrintsTheFirstCleanDecodingAndItsCodePage) {
    // Each test vector pairs an encoded input (.in) with its expected decoded output (.out).
    const auto dir = test_data::ScriptEncoderDir();
    const tagRUN run = RunScan({"--decode", (dir / "vectors" / "asp_page.in").string()});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(run.strOut, test_data::ReadFile(dir / "vectors" / "asp_page.out"));
    // Every attempt writes one stderr line naming the code page, the result name and the result
    // number.
    EXPECT_EQ(run.strErr, "torvane-scan: code page 0: DECODE_OK (1)\n");
}

TEST(DecodeCommand, TriesTheCodePagesInTurn) {
    const auto real = test_data::ScriptEncoderDir() / "real";
    // Code pages are tried in the order 0, 932, 936, 950, and trying stops at the first DECODE_OK.
    // stdout only has to contain the decoded reference text.
    const tagRUN run = RunScan({"--decode", (real / "404.asp").string()});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_NE(run.strOut.find(test_data::ReadFile(real / "404.asp.decoded.txt")), std::string::npos);
    EXPECT_EQ(run.strErr,
              "torvane-scan: code page 0: DECODE_BAD_BLOCK (10)\n"
              "torvane-scan: code page 932: DECODE_BAD_BLOCK (10)\n"
              "torvane-scan: code page 936: DECODE_BAD_BLOCK (10)\n"
              "torvane-scan: code page 950: DECODE_OK (1)\n");
}

TEST(DecodeCommand, ShowsTheLastAttemptWhenNoCodePageDecodesCleanly) {
    const auto real = test_data::ScriptEncoderDir() / "real";
    const tagRUN run = RunScan({"--decode", (real / "cyberspy5.asp").string()});
    // When no code page decodes cleanly, the exit code is 1 and stdout holds the decoding from the
    // last page tried, 1361. The test rebuilds that decoding by calling DecodeScriptEncoded
    // directly, with a buffer one byte longer than the page.
    EXPECT_EQ(run.nExit, 1);
    EXPECT_NE(run.strErr.find("code page 1361: DECODE_BAD_BLOCK (10)\n"), std::string::npos);
    EXPECT_NE(run.strErr.find("no code page decoded cleanly"), std::string::npos);
    const std::string page = test_data::ReadFile(real / "cyberspy5.asp");
    std::vector<char> last(page.size() + 1);
    std::int32_t written = 0;
    DecodeScriptEncoded(page.data(), last.data(), static_cast<std::int32_t>(page.size()), 1361, &written);
    EXPECT_EQ(run.strOut, std::string(last.data(), static_cast<std::size_t>(written)));
}

TEST(DecodeCommand, DecodesPagesTheScanWouldNotAndSaysSo) {
    const auto real = test_data::ScriptEncoderDir() / "real";
    const tagRUN run = RunScan({"--decode", (real / "asp_xiaoma.asp").string()});
    EXPECT_EQ(run.nExit, 0);
    // The command decodes the page even though a scan would not, and it says so on stderr.
    EXPECT_NE(run.strErr.find("a scan judges it undecoded"), std::string::npos);
    EXPECT_NE(run.strOut.find(test_data::ReadFile(real / "asp_xiaoma.asp.decoded.txt")), std::string::npos);
}

TEST(DecodeCommand, ConvertsUtf16AndHonoursQuiet) {
    CTempTree folder;
    const std::string page = test_encoder::EncodedPage(kInnocentScript);
    // "\xFF\xFE" is the little-endian UTF-16 byte order mark. Each byte of the page is then
    // followed by a zero byte, which encodes these ASCII pages as UTF-16.
    std::string utf16 = "\xFF\xFE";
    for (char c : page)
        utf16 += std::string{c, '\0'};
    const std::string file = folder.File("page.asp", utf16);
    // --quiet removes the per-code-page lines, so stderr stays empty.
    const tagRUN run = RunScan({"--quiet", "--decode", file});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(run.strErr, "");
    // The converted text ends with its zero byte, which decodes like any other.
    EXPECT_EQ(run.strOut, "<%@ LANGUAGE = VBScript.Encode %>\r\n<html><body>\r\n<%" + std::string(kInnocentScript) +
                              "%>\r\n</body></html>\r\n" + std::string(1, '\0'));
}

// pszName becomes the test's name suffix. pszMessage only has to appear somewhere in stderr.
struct tagBADUSE {
    const char* pszName;
    std::vector<std::string> args;
    const char* pszMessage;
};

class DecodeCommandBadUse : public ::testing::TestWithParam<tagBADUSE> {};

TEST_P(DecodeCommandBadUse, IsAnError) {
    const tagRUN run = RunScan(GetParam().args);
    // Wrong use exits with 2 and prints nothing on stdout.
    EXPECT_EQ(run.nExit, 2);
    EXPECT_EQ(run.strOut, "");
    EXPECT_NE(run.strErr.find(GetParam().pszMessage), std::string::npos) << run.strErr;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeCommandBadUse,
    ::testing::Values(tagBADUSE{"NoFile", {"--decode"}, "--decode takes one FILE"},
                      tagBADUSE{"TwoDecodes", {"--decode", "a", "--decode", "b"}, "--decode takes one FILE"},
                      tagBADUSE{"WithFolder", {"--decode", "a", "folder"}, "no folders"},
                      tagBADUSE{"WithJson", {"--json", "--decode", "a"}, "no folders"},
                      tagBADUSE{"MissingFile", {"--decode", "/nonexistent/torvane/page.asp"}, "cannot open"},
                      tagBADUSE{"Folder", {"--decode", "/"}, "cannot read"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// ---- Scanning folders with encoded pages ---------------------------------

TEST(EncodedPageScan, FlagsTheHiddenShellAndNotTheInnocentPage) {
    CTempTree folder;
    const std::string shell = folder.File("site/admin/login.asp", test_encoder::EncodedPage(kShellScript));
    folder.File("site/index.asp", test_encoder::EncodedPage(kInnocentScript));
    // Undecoded, the shell page holds no signature.
    ASSERT_EQ(test_encoder::EncodedPage(kShellScript).find("Shell"), std::string::npos);

    // A scan with findings exits with 1 and prints each flagged path on its own line. Only the
    // hidden shell appears here, not the innocent page.
    const tagRUN run = RunScan({folder.Root()});
    EXPECT_EQ(run.nExit, 1);
    EXPECT_EQ(run.strOut, shell + "\n");
}

TEST(EncodedPageScan, LeavesAFolderOfInnocentEncodedPagesClean) {
    CTempTree folder;
    folder.File("index.asp", test_encoder::EncodedPage(kInnocentScript));
    folder.File("news.asp", test_encoder::EncodedPage("Response.Write Now()"));
    // With --quiet and no findings, the exit code is 0 and stdout is empty.
    const tagRUN run = RunScan({"--quiet", folder.Root()});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(run.strOut, "");
}

// The built program, once, as an administrator would run it.
TEST(EncodedPageScan, TheBuiltProgramFindsItToo) {
    CTempTree folder;
    const std::string shell = folder.File("shell.asp", test_encoder::EncodedPage(kShellScript));
    folder.File("index.asp", test_encoder::EncodedPage(kInnocentScript));
    // RunProcess starts the built binary, at the TORVANE_SCAN_BINARY path, as a separate process.
    // It checks the same exit code and output as the in-process scan.
    const tagPROCESSRESULT run = RunProcess({TORVANE_SCAN_BINARY, folder.Root()});
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_EQ(run.strStdout, shell + "\n");
}

}  // namespace
