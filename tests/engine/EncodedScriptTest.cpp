// SPDX-License-Identifier: GPL-2.0-or-later
#include "EncodedScript.h"
#include "RegexSearch.h"
#include "ScriptDecoder.h"
#include "ScriptEncoderTables.h"
#include "TestData.h"
#include "TestScriptEncoder.h"
#include "TrojanContent.h"
#include "TrojanKeywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_encoder::Block;
using test_encoder::EncodeBlock;
using test_encoder::EncodedPage;

// Once decoded, the first script must be flagged and the second must not.
const char kShellScript[] = "Set o = Server.CreateObject(\"WScript.Shell\")\r\no.Run \"cmd\"";
const char kInnocentScript[] = "Response.Write \"<p>Hello, visitor</p>\"\r\nDim n : n = 42";

// The classifier's view: content followed by one zero byte, changed in place.
bool Judge(const std::string& content) {
    // A copy, since the classifier changes its buffer in place; the length passed excludes the
    // added zero.
    std::vector<char> buffer(content.begin(), content.end());
    buffer.push_back('\0');
    return CheckTrojanContent(buffer.data(), content.size());
}

class EncodedScriptTest : public ::testing::Test {
protected:
    void SetUp() override { BuildTrojanKeywords(); }
    // Allocation failure is switched off and the keywords cleared after each test, so one test's
    // setting does not reach the next.
    void TearDown() override {
        encoded_script_testing::SetFailAllocations(false);
        ClearTrojanKeywords();
    }
};

// ---- The directive ---------------------------------------------------------

struct tagDIRECTIVE {
    const char* pszName;
    std::string strText;
    bool bEncoded;
};

// Blanks, tabs and line breaks may stand around each part, the dot must be a dot, and only blanks
// may come between VBScript.Encode and %>.
const char kDirectivePattern[] = R"(<%\s*@\s*LANGUAGE\s*=\s*VBScript\.Encode\s*%>)";

class EncodedScriptDirective : public ::testing::TestWithParam<tagDIRECTIVE> {};

TEST_P(EncodedScriptDirective, IsRecognisedAsTheRegexSearchFindsIt) {
    const tagDIRECTIVE& d = GetParam();
    EXPECT_EQ(IsEncodedScript(d.strText.c_str()), d.bEncoded);
    // The zero-terminated form and the form with a length must agree.
    EXPECT_EQ(IsEncodedScript(d.strText.data(), d.strText.size()), d.bEncoded);
    // Oracle: the regex compiled afresh, with no literal prefilter.
    EXPECT_EQ(RegexSearch(d.strText.c_str(), kDirectivePattern), d.bEncoded);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodedScriptDirective,
    ::testing::Values(
        tagDIRECTIVE{"Canonical", "<%@ LANGUAGE = VBScript.Encode %>", true},
        tagDIRECTIVE{"SmallLetters", "<%@ language = vbscript.encode %>", true},
        tagDIRECTIVE{"NoBlanks", "<%@LANGUAGE=VBScript.Encode%>", true},
        tagDIRECTIVE{"LineBreaksAndTabs", "<%\r\n @ \t\n LANGUAGE\r\n=\n\tVBScript.Encode \r\n%>", true},
        tagDIRECTIVE{"AfterOtherText", "<html>\n<body>\n<%@ Language=VBScript.Encode %>", true},
        tagDIRECTIVE{"QuotedLanguage", "<%@ LANGUAGE = \"VBScript.Encode\" %>", false},
        tagDIRECTIVE{"WithCodePage", "<%@LANGUAGE=VBScript.Encode CODEPAGE=936%>", false},
        tagDIRECTIVE{"PlainVBScript", "<%@ LANGUAGE = VBScript %>", false},
        tagDIRECTIVE{"OtherCharForDot", "<%@ LANGUAGE = VBScriptxEncode %>", false},
        tagDIRECTIVE{"JScriptEncode", "<%@ LANGUAGE = JScript.Encode %>", false},
        tagDIRECTIVE{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(EncodedScriptDirectiveEdges, NullTextAndDirectiveAfterAZeroByte) {
    // A null text is refused with or without a length.
    EXPECT_FALSE(IsEncodedScript(nullptr));
    EXPECT_FALSE(IsEncodedScript(nullptr, 10));
    const std::string hidden = std::string("ab\0", 3) + "<%@ LANGUAGE = VBScript.Encode %>";
    // A directive after a zero byte is not seen, even when the length covers it.
    EXPECT_FALSE(IsEncodedScript(hidden.data(), hidden.size()));
    EXPECT_FALSE(IsEncodedScript(hidden.c_str()));
}

// ---- Verdicts through the classifier -----------------------------------------

// "\xB0" + "A" is one GBK character under code page 936. Under code pages 0
// and 932 the "A" is decoded as text instead, which shifts every later
// character's table by one and garbles the rest of the block.
const char kGbkShift[] = "\xB0" "A";

// A block that decodes cleanly under code page 0 into noise, but shows
// text under code page 936 (where it fails its checksum).
std::string CleanUnderCp0ShowsTextUnder936(const std::string& text) {
    using namespace script_encoder;
    // Each character is encoded for position i, where code page 936 reads it once the pair is one
    // character, but summed as decoded at position i + 1, where code page 0 reads it after the
    // lone "A"; the checksum, seeded with that "A", thus fits code page 0's noise and not code
    // page 936's text.
    std::string body = kGbkShift;
    std::uint32_t sum = kDecodeTables[kPattern[0]]['A'];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto encoded = kRawTriplets[static_cast<unsigned char>(text[i]) - 31][kPattern[i % 64]];
        body += static_cast<char>(encoded);
        sum += kDecodeTables[kPattern[(i + 1) % 64]][encoded];
    }
    // The length counts the "A" too: text.size() + 1.
    return "<%@ LANGUAGE = VBScript.Encode %>\r\n<%" + Block(body, static_cast<std::uint32_t>(text.size() + 1), sum) +
           "%>\r\n";
}

// Every code page then fails the checksum; the table expects the shell still found and the
// innocent script still passing.
std::string WithBadChecksum(const std::string& plain) {
    std::string block = EncodeBlock(plain);
    block[block.size() - 10] = block[block.size() - 10] == 'A' ? 'B' : 'A';   // first checksum character
    return "<%@ LANGUAGE = VBScript.Encode %>\r\n<%" + block + "%>\r\n";
}

std::string Utf16Le(const std::string& ascii) {
    std::string s = "\xFF\xFE";
    // ASCII only: each character is followed by a zero byte, after an FF FE mark.
    for (char c : ascii) {
        s += c;
        s += '\0';
    }
    return s;
}

struct tagPAGE {
    const char* pszName;
    std::string strContent;
    bool bSuspicious;
};

class EncodedScriptPage : public EncodedScriptTest, public ::testing::WithParamInterface<tagPAGE> {};

TEST_P(EncodedScriptPage, GetsTheExpectedVerdict) {
    const tagPAGE& page = GetParam();
    EXPECT_EQ(Judge(page.strContent), page.bSuspicious);
}

// A quoted directive starts no decoding, so a shell in an encoded block goes unseen while a plain
// one is still found; a UTF-16 page is converted first and then decoded.
INSTANTIATE_TEST_SUITE_P(
    Table, EncodedScriptPage,
    ::testing::Values(
        tagPAGE{"ShellInBlock", EncodedPage(kShellScript), true},
        tagPAGE{"InnocentBlock", EncodedPage(kInnocentScript), false},
        tagPAGE{"DirectiveWithoutBlockPlainShell",
                "<%@ LANGUAGE = VBScript.Encode %>\r\n<% Set o = CreateObject(\"wscript.shell\") %>", true},
        tagPAGE{"DirectiveWithoutBlockInnocent", "<%@ LANGUAGE = VBScript.Encode %>\r\n<% x = 1 %>", false},
        tagPAGE{"SignatureInPlainPartOfEncodedPage", EncodedPage(kInnocentScript) + "<% eval request(\"x\") %>", true},
        tagPAGE{"ShellVisibleOnlyUnder936", EncodedPage(std::string(kGbkShift) + kShellScript, 936), true},
        tagPAGE{"InnocentClean936", EncodedPage(std::string(kGbkShift) + kInnocentScript, 936), false},
        // Code page 0 decodes cleanly, so the pass ends there and never sees
        // what code page 936 would show.
        tagPAGE{"FirstCleanAttemptEndsThePass", CleanUnderCp0ShowsTextUnder936("WScript.Shell"), false},
        tagPAGE{"BadChecksumEverywhereShell", WithBadChecksum(kShellScript), true},
        tagPAGE{"BadChecksumEverywhereInnocent", WithBadChecksum(kInnocentScript), false},
        tagPAGE{"QuotedDirectiveIsNotDecoded",
                "<%@ LANGUAGE = \"VBScript.Encode\" %>\r\n<%" + EncodeBlock(kShellScript) + "%>", false},
        tagPAGE{"QuotedDirectivePlainShell", "<%@ LANGUAGE = \"VBScript.Encode\" %><% CreateObject(\"WScript.Shell\") %>",
                true},
        tagPAGE{"DirectiveAfterZeroByte",
                std::string("ab\0", 3) + "<%@ LANGUAGE = VBScript.Encode %><%" + EncodeBlock(kShellScript) + "%>", false},
        tagPAGE{"Utf16PageWithDirective", Utf16Le(EncodedPage(kShellScript)), true},
        tagPAGE{"Utf16PageInnocent", Utf16Le(EncodedPage(kInnocentScript)), false}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(EncodedScriptTest, CraftedPagesReallyHoldWhatTheirVerdictsHide) {
    // Guards the table above: its 936 pages must show the shell only under 936.
    const std::string shifted = EncodedPage(std::string(kGbkShift) + kShellScript, 936);
    const std::string crafted = CleanUnderCp0ShowsTextUnder936("WScript.Shell");
    // The output buffer starts as zeros one byte longer than the page, and the decoded text is
    // read up to its first zero.
    auto decoded = [](const std::string& page, unsigned int codePage, int* pStatus) {
        std::vector<char> out(page.size() + 1, 0);
        *pStatus = DecodeScriptEncoded(page.data(), out.data(), static_cast<std::int32_t>(page.size()), codePage);
        return std::string(out.data());
    };
    int status = 0;
    // The shifted page fails the checksum under code pages 0 and 932 and shows no shell, yet
    // decodes cleanly with the shell under 936.
    EXPECT_EQ(decoded(shifted, 0, &status).find("WScript.Shell"), std::string::npos);
    EXPECT_EQ(status, DECODE_BAD_BLOCK);
    EXPECT_EQ(decoded(shifted, 932, &status).find("WScript.Shell"), std::string::npos);
    EXPECT_EQ(status, DECODE_BAD_BLOCK);
    EXPECT_NE(decoded(shifted, 936, &status).find("WScript.Shell"), std::string::npos);
    EXPECT_EQ(status, DECODE_OK);

    // The crafted page is the reverse: clean noise under code page 0, the shell under 936 with a
    // bad checksum.
    EXPECT_EQ(decoded(crafted, 0, &status).find("WScript.Shell"), std::string::npos);
    EXPECT_EQ(status, DECODE_OK);
    EXPECT_NE(decoded(crafted, 936, &status).find("WScript.Shell"), std::string::npos);
    EXPECT_EQ(status, DECODE_BAD_BLOCK);
}

TEST_F(EncodedScriptTest, LeavesTheContentUnchanged) {
    const std::string page = EncodedPage(kInnocentScript);
    std::vector<char> buffer(page.begin(), page.end());
    buffer.push_back('\0');
    EXPECT_FALSE(CheckTrojanContent(buffer.data(), page.size()));
    // Judging the encoded page leaves its bytes exactly as they were.
    EXPECT_EQ(std::string(buffer.data(), page.size()), page);
    // CheckEncodedScript alone gives false for the innocent block and true for the shell block.
    EXPECT_FALSE(CheckEncodedScript(page.data(), page.size()));
    EXPECT_TRUE(CheckEncodedScript(EncodedPage(kShellScript).data(), EncodedPage(kShellScript).size()));
}

TEST_F(EncodedScriptTest, WithoutWorkBuffersThePageIsJudgedAsItStands) {
    encoded_script_testing::SetFailAllocations(true);
    const std::string hiddenShell = EncodedPage(kShellScript);
    // With every allocation failing the pass reports NoMemory and CheckEncodedScript gives false.
    EXPECT_EQ(RunEncodedScriptPass(hiddenShell.data(), hiddenShell.size()), EncodedScriptVerdict::NoMemory);
    EXPECT_FALSE(CheckEncodedScript(hiddenShell.data(), hiddenShell.size()));
    // The classifier falls back to the plain path: the encoded shell goes
    // unseen, a signature in the page's plain text is still found.
    EXPECT_FALSE(Judge(hiddenShell));
    EXPECT_TRUE(Judge(EncodedPage(kInnocentScript) + "<% eval request(\"x\") %>"));
}

// ---- Real encoded pages -------------------------------------------------------

struct tagREALVERDICT {
    const char* pszFile;
    bool bSuspicious;
};

// rader and inderxer decode cleanly under code page 0 into text without a
// signature; the others hold one once decoded (cyberspy5 although no code
// page decodes it cleanly).
class EncodedScriptRealPage : public EncodedScriptTest, public ::testing::WithParamInterface<tagREALVERDICT> {};

TEST_P(EncodedScriptRealPage, GetsTheExpectedVerdict) {
    // An empty read means the file is missing, and the assertion ends the case before a verdict.
    const std::string page = test_data::ReadFile(test_data::ScriptEncoderDir() / "real" / GetParam().pszFile);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(Judge(page), GetParam().bSuspicious);
}

INSTANTIATE_TEST_SUITE_P(Corpus, EncodedScriptRealPage,
                         ::testing::Values(tagREALVERDICT{"rader.asp", false}, tagREALVERDICT{"inderxer.asp", false},
                                           tagREALVERDICT{"ajs_shell.asp", true}, tagREALVERDICT{"1d.asp", true},
                                           tagREALVERDICT{"404.asp", true}, tagREALVERDICT{"cyberspy5.asp", true}),
                         [](const auto& info) {
                             // Each case is named by its file name up to the first dot:
                             // "ajs_shell.asp" gives "ajs_shell".
                             std::string name = info.param.pszFile;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
