// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScanCommand.h"
#include "ScriptDecoder.h"
#include "TestData.h"
#include "TestScriptEncoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct tagRUN {
    int nExit;
    std::string strOut, strErr;
};

tagRUN RunCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    tagRUN run;
    run.nExit = RunScanCommand(args, out, err, tagCLIENVIRONMENT{});
    run.strOut = out.str();
    run.strErr = err.str();
    return run;
}

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "torvane-decode-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(m_path); }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = m_path / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

const char kShellScript[] = "Set o = Server.CreateObject(\"WScript.Shell\")\r\no.Run Request(\"c\")";
const char kInnocentScript[] = "Response.Write \"Hello, visitor\"";

// ---- --decode ------------------------------------------------------------

TEST(DecodeCommand, PrintsTheFirstCleanDecodingAndItsCodePage) {
    const auto dir = test_data::ScriptEncoderDir();
    const tagRUN run = RunCli({"--decode", (dir / "vectors" / "asp_page.in").string()});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(run.strOut, test_data::ReadFile(dir / "vectors" / "asp_page.out"));
    EXPECT_EQ(run.strErr, "torvane-scan: code page 0: DECODE_OK (1)\n");
}

TEST(DecodeCommand, TriesTheCodePagesInTurn) {
    const auto real = test_data::ScriptEncoderDir() / "real";
    const tagRUN run = RunCli({"--decode", (real / "404.asp").string()});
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
    const tagRUN run = RunCli({"--decode", (real / "cyberspy5.asp").string()});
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
    const tagRUN run = RunCli({"--decode", (real / "asp_xiaoma.asp").string()});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_NE(run.strErr.find("a scan judges it undecoded"), std::string::npos);
    EXPECT_NE(run.strOut.find(test_data::ReadFile(real / "asp_xiaoma.asp.decoded.txt")), std::string::npos);
}

TEST(DecodeCommand, ConvertsUtf16AndHonoursQuiet) {
    TempFolder folder;
    const std::string page = test_encoder::EncodedPage(kInnocentScript);
    std::string utf16 = "\xFF\xFE";
    for (char c : page) utf16 += std::string{c, '\0'};
    const fs::path file = folder.Write("page.asp", utf16);
    const tagRUN run = RunCli({"--quiet", "--decode", file.string()});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(run.strErr, "");
    // The converted text ends with its zero byte, which decodes like any other.
    EXPECT_EQ(run.strOut, "<%@ LANGUAGE = VBScript.Encode %>\r\n<html><body>\r\n<%" + std::string(kInnocentScript) +
                              "%>\r\n</body></html>\r\n" + std::string(1, '\0'));
}

struct tagBADUSE {
    const char* pszName;
    std::vector<std::string> args;
    const char* pszMessage;
};

class DecodeCommandBadUse : public ::testing::TestWithParam<tagBADUSE> {};

TEST_P(DecodeCommandBadUse, IsAnError) {
    const tagRUN run = RunCli(GetParam().args);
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
    TempFolder folder;
    const fs::path shell = folder.Write("site/admin/login.asp", test_encoder::EncodedPage(kShellScript));
    folder.Write("site/index.asp", test_encoder::EncodedPage(kInnocentScript));
    // Undecoded, the shell page holds no signature.
    ASSERT_EQ(test_encoder::EncodedPage(kShellScript).find("Shell"), std::string::npos);

    const tagRUN run = RunCli({folder.Path().string()});
    EXPECT_EQ(run.nExit, 1);
    EXPECT_EQ(run.strOut, shell.string() + "\n");
}

TEST(EncodedPageScan, LeavesAFolderOfInnocentEncodedPagesClean) {
    TempFolder folder;
    folder.Write("index.asp", test_encoder::EncodedPage(kInnocentScript));
    folder.Write("news.asp", test_encoder::EncodedPage("Response.Write Now()"));
    const tagRUN run = RunCli({"--quiet", folder.Path().string()});
    EXPECT_EQ(run.nExit, 0);
    EXPECT_EQ(run.strOut, "");
}

// The built program, once, as an administrator would run it.
TEST(EncodedPageScan, TheBuiltProgramFindsItToo) {
    TempFolder folder;
    const fs::path shell = folder.Write("shell.asp", test_encoder::EncodedPage(kShellScript));
    folder.Write("index.asp", test_encoder::EncodedPage(kInnocentScript));
    const std::string command = std::string("'") + TORVANE_SCAN_BINARY + "' '" + folder.Path().string() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char chunk[256];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(out, shell.string() + "\n");
}

}  // namespace
