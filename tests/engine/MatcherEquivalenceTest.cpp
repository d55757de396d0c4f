// SPDX-License-Identifier: GPL-2.0-or-later
// The matcher's one-pass literal scan must give exactly the verdict of
// trying the entries one by one (substring search, then the regex), on
// every input. Random texts built from pieces of the signatures probe the
// places where a shortcut could go wrong: anchors at the very ends, case
// changes, zero bytes, near misses.
#include "AsciiCase.h"
#include "EncodedScript.h"
#include "LiteralScanner.h"
#include "RegexSearch.h"
#include "TrojanContent.h"
#include "TrojanKeywords.h"
#include "UnicodeContent.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference verdict walks g_arrTrojanKeywords in order and returns true at the first entry
// that hits. A KEYWORD_TEXT entry uses a plain substring search and a KEYWORD_REGEX entry uses
// RegexSearch; entries of any other type are skipped. The text is read as a C string, so nothing
// after its first zero byte is seen, and the matcher under test must give the verdict this stop
// produces.
bool ReferenceMatch(const char* text) {
    for (const tagTROJANKEYWORD& e : g_arrTrojanKeywords) {
        if (e.nType == KEYWORD_TEXT && std::strstr(text, e.strKeyword.c_str())) return true;
        if (e.nType == KEYWORD_REGEX && RegexSearch(text, e.strKeyword.c_str())) return true;
    }
    return false;
}

// Whole signatures, their halves, case variants, separators and directive spellings; joining them
// at random puts signature edges at the ends of the text and across piece joins. Adjacent literals
// are split after a hex escape so that the escape does not take in the decimal digits that follow
// it.
const char* const kPieces[] = {
    "WSCRIPT.SHELL",
    "WSCRIPT.",
    ".SHELL",
    "wscript.shell",
    "EXECUTE(SESSION",
    "EXECUTE(",
    "(SESSION",
    "TOENCODE(TOCASE(\"\xA1\xF9"
    "98\xA1\xF9"
    "117",
    "TOENCODE(TOCASE(\"",
    "\xA1\xF9",
    "EVAL",
    "eval",
    "REQUEST(",
    "request(",
    "REPLACE(REPLACE(STRREVERSE(",
    "REPLACE(",
    "<%EXECUTE",
    "<%execute",
    "<%EXECUTEGLOBAL",
    "(REQUEST(",
    "\"A  \"",
    "\"A \"",
    ")%>",
    "))%>",
    "SET F=U.UA(\"LOCALFILE\")",
    "U.UA(",
    " ",
    "  ",
    "\t",
    "\r\n",
    "\"",
    "(",
    ")",
    "<%",
    "%>",
    "X",
    "\xD6\xD0",
    "\x01",
    "@",
    "<%@ LANGUAGE = VBScript.Encode %>",
    "<%@language=vbscript.encode%>",
    "VBScript.Encode",
    "vbscript.encod",
    "#@~^",
    "<%@ LANGUAGE=\"VBScript\" %>",
};

// Joins 0 to 12 pieces. Each piece independently has a 1 in 10 chance of one byte getting its 0x20
// bit flipped, of losing one byte, and of gaining a trailing zero byte. The flip changes a
// letter's case, but it also changes other bytes: for example '(' 0x28 becomes 0x08.
std::string RandomText(std::mt19937& rng) {
    // uniform_int_distribution bounds are inclusive, hence size - 1 for the index.
    std::uniform_int_distribution<int> count(0, 12), pick(0, std::size(kPieces) - 1), coin(0, 9);
    std::string text;
    for (int n = count(rng); n > 0; --n) {
        std::string piece = kPieces[pick(rng)];
        if (coin(rng) == 0 && !piece.empty()) piece[rng() % piece.size()] ^= 0x20;   // flip a case
        if (coin(rng) == 0 && !piece.empty()) piece.erase(rng() % piece.size(), 1);  // near miss
        // A zero byte inside the text hides every later piece from C-string readers, so both sides
        // must ignore what follows it.
        if (coin(rng) == 0) piece += '\0';
        text += piece;
    }
    return text;
}

// The same 20000 texts run once under the wide kernel and once under the baseline one, because the
// generator is reseeded each pass. The kernel choice is global, so it is set back to wide
// afterwards for later tests.
TEST(MatcherEquivalenceTest, SameVerdictAsEntryByEntry) {
    // Rebuilt first so the list does not depend on what another test left in the global.
    BuildTrojanKeywords();
    for (const bool wide : {true, false}) {
        CLiteralScanner::UseWideKernel(wide);
        std::mt19937 rng(20261217);
        int matches = 0;
        for (int i = 0; i < 20000; ++i) {
            const std::string text = RandomText(rng);
            const bool expected = ReferenceMatch(text.c_str());
            // A bool adds as 0 or 1, so this counts the texts that match.
            matches += expected;
            ASSERT_EQ(MatchTrojanKeywords(text.c_str()), expected) << "case " << i << ": " << text;
        }
        EXPECT_GT(matches, 1000);  // the generator does reach the signatures
    }
    CLiteralScanner::UseWideKernel(true);
}

// The classifier scans each page once, before upper-casing, for the
// signatures and the encoded-page directive together; it must judge, and
// leave the buffer, exactly as testing the directive and then matching the
// upper-cased page entry by entry would.
TEST(MatcherEquivalenceTest, ClassifierSameAsDirectiveThenEntryByEntry) {
    // The verdict depends on the global keyword list, which another test may have changed.
    BuildTrojanKeywords();
    const char kDirective[] = R"(<%\s*@\s*LANGUAGE\s*=\s*VBScript\.Encode\s*%>)";
    std::mt19937 rng(1217);
    int suspicious = 0, encoded = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string content = RandomText(rng);
        // Empty texts are skipped, so each content has at least one byte before the terminator
        // appended next.
        if (content.empty()) continue;
        // The appended zero lets C-string reads stop, while every length passed is size() - 1 and
        // so leaves the terminator out.
        content.push_back('\0');
        // The reference path works on this copy; the test compares it with the classifier's
        // buffer, so the classifier must leave its input exactly as the reference steps leave
        // theirs.
        std::string expectedBuffer = content;
        bool expected;
        std::string converted;
        const tagCONTENTTEXT text = TextOfContent(expectedBuffer.data(), content.size() - 1, converted);
        // When the directive is present, only the encoded-script pass decides and the text is
        // neither upper-cased nor matched. Otherwise the text is upper-cased in place and matched
        // entry by entry.
        if (RegexSearch(text.pText, kDirective)) {
            ++encoded;
            expected = RunEncodedScriptPass(text.pText, text.nLength) == EncodedScriptVerdict::Suspicious;
        } else {
            UpperCaseAscii(text.pText, text.nLength);
            expected = ReferenceMatch(text.pText);
        }
        suspicious += expected;
        std::string buffer = content;
        ASSERT_EQ(CheckTrojanContent(buffer.data(), buffer.size() - 1), expected) << "case " << i << ": " << content;
        ASSERT_EQ(buffer, expectedBuffer) << "case " << i;
    }
    // These lower bounds show that the generator reaches both the suspicious verdict and the
    // encoded-page branch often enough to matter.
    EXPECT_GT(suspicious, 1000);
    EXPECT_GT(encoded, 500);
}

// The matcher must read the current list on every call: an entry added after the build is found,
// and after clearing, even a piece of kPieces gives false. The final rebuild restores the list for
// later tests.
TEST(MatcherEquivalenceTest, ListChangedBehindTheMatcherIsStillHonoured) {
    BuildTrojanKeywords();
    g_arrTrojanKeywords.push_back({KEYWORD_TEXT, "HELLO"});
    EXPECT_TRUE(MatchTrojanKeywords("SAY HELLO"));
    g_arrTrojanKeywords.clear();
    EXPECT_FALSE(MatchTrojanKeywords("WSCRIPT.SHELL"));
    BuildTrojanKeywords();
}

// The parameter picks the wide (true) or baseline (false) kernel. TearDown restores wide because
// the setting is global.
class LiteralScannerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { CLiteralScanner::UseWideKernel(GetParam()); }
    void TearDown() override { CLiteralScanner::UseWideKernel(true); }
};

TEST_P(LiteralScannerTest, ReportsExactlyTheLiteralsPresent) {
    std::mt19937 rng(7);
    // The literal holds an embedded "\x00", and sizeof - 1 drops only the literal's own
    // terminator, so zero bytes can appear in texts and literals.
    const char alphabet[] = "aAbB(.<%\"\xA1\xF9 \x00";
    auto randomString = [&](std::size_t maxLen) {
        std::string s;
        // Lengths run from 0 to maxLen inclusive, so a literal can be empty; the brute force below
        // then matches it at start 0, and it counts as present in every text.
        for (std::size_t n = rng() % (maxLen + 1); n > 0; --n)
            s += alphabet[rng() % (sizeof alphabet - 1)];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<CLiteralScanner::tagLITERAL> literals;
        // 1 to 5 literals, so every bit index fits in the 64-bit mask.
        for (int k = 1 + static_cast<int>(rng() % 5); k > 0; --k)
            literals.push_back({randomString(5), rng() % 2 == 0});
        const CLiteralScanner scanner(literals);
        const std::string text = randomString(70);
        std::uint64_t expected = 0;
        for (std::size_t i = 0; i < literals.size(); ++i) {
            const std::string& lit = literals[i].strBytes;
            // Brute force: try every start where the literal fits, and stop for literal i once its
            // bit is set.
            for (std::size_t start = 0; start + lit.size() <= text.size() && !(expected >> i & 1); ++start) {
                bool same = true;
                for (std::size_t k = 0; k < lit.size() && same; ++k) {
                    unsigned char a = text[start + k], b = lit[k];
                    // Folding sets bit 0x20 only when the result is an ASCII letter: 'A' 0x41
                    // becomes 'a' 0x61, but '@' 0x40 would become 0x60, which is no letter, so '@'
                    // and '`' stay distinct. Bytes from 0x80 up are never folded.
                    if (literals[i].bCaseless && ((a | 0x20) >= 'a' && (a | 0x20) <= 'z')) a |= 0x20;
                    if (literals[i].bCaseless && ((b | 0x20) >= 'a' && (b | 0x20) <= 'z')) b |= 0x20;
                    same = a == b;
                }
                if (same) expected |= std::uint64_t{1} << i;
            }
        }
        // Bit i of the result must be set exactly when literal i occurs in the text.
        ASSERT_EQ(scanner.Scan(reinterpret_cast<const unsigned char*>(text.data()), text.size(), 0), expected)
            << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, LiteralScannerTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Baseline"; });

// RequiredLiteralOfRegex must return text that every match contains, or "" when no run is certain.
// For example, in "ab?cdef" the optional b rules out "abcdef", leaving "cdef"; in "abcd*e" the d
// may repeat zero times, leaving "abc"; "abc|def" requires neither branch, so it gives "".
TEST(RequiredLiteralTest, TakesOnlyTextEveryMatchContains) {
    // Any of the runs listed is safe; which one is taken is a matter of speed.
    const struct {
        const char* pattern;
        std::vector<std::string> allowed;
    } cases[] = {
        {R"(eval\s+request\()", {"eval", "request("}},
        {R"(<%ExecuteGlobal\s+request\(". + "\)%>)", {"<%ExecuteGlobal", "request(\"", "\")%>"}},
        {R"(ab?cdef)", {"cdef"}},
        {R"(abcd*e)", {"abc"}},
        {R"(abcdx{0,3}y)", {"abcd"}},
        {R"(xyz+)", {"xyz"}},
        {R"(abc|def)", {""}},
        {R"((abcdef)?)", {""}},
        {R"([abc]def)", {""}},
        {R"(\d\w\s)", {""}},
    };
    for (const auto& c : cases) {
        const std::string literal = RequiredLiteralOfRegex(c.pattern);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), literal), c.allowed.end())
            << c.pattern << " gave " << literal;
    }
}

}  // namespace
