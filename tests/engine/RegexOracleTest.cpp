// SPDX-License-Identifier: GPL-2.0-or-later
// RegexSearch and the compiled form against Perl, which reads the same
// patterns with /is: Perl syntax, caseless, "." across line breaks, "^"
// and "$" at the ends of the whole text.
#include "RegexSearch.h"
#include "Subprocess.h"

#include <gtest/gtest.h>
#include <string>

namespace {

bool PerlMatches(const std::string& pattern, const std::string& text) {
    // Text and pattern travel as hex so that no byte is lost on the way.
    auto hex = [](const std::string& s) {
        static const char digits[] = "0123456789abcdef";
        std::string out;
        for (unsigned char c : s) {
            out += digits[c >> 4];
            out += digits[c & 15];
        }
        return out;
    };
    const auto result =
        RunProcess({"perl", "-e", "my ($p,$t)=map{pack('H*',$_)}@ARGV; $t=~s/\\x00.*//s; print(($t=~/$p/is)?1:0)",
                    hex(pattern), hex(text)});
    EXPECT_EQ(result.nExitCode, 0);
    return result.strStdout == "1";
}

const char* const kPatterns[] = {
    R"(eval\s+request\()",
    R"(<%execute\s+request\(". + "\)%>)",
    R"(<%ExecuteGlobal\s+request\(". + "\)%>)",
    R"(<%execute\s+\(request\(". + "\)\)%>)",
    R"(<%\s*@\s*LANGUAGE\s*=\s*VBScript\.Encode\s*%>)",
    R"(^abc)",
    R"(abc$)",
};

const char* const kTexts[] = {
    "eval request(",
    "EVAL\x0B\x0C\r\n\tREQUEST(x)",
    "evalrequest(",
    "x<%execute request(\"a  \")%>y",
    "<%EXECUTE REQUEST(\"\r  \")%>",
    "<%execute request(\"a \")%>",
    "<%executeglobal\nrequest(\"z    \")%>",
    "<%execute (request(\"q  \"))%>",
    "<% @ language = vbscript.encode %>",
    "<%@LANGUAGE=\"VBScript.Encode\"%>",
    "<%\r\n@\r\nLanguage\t=\tVBSCRIPT.ENCODE\r\n%>",
    "xyz\nabc",
    "abc\nxyz",
    "ABC",
    "eval \xA1\xF9 request(",
    "",
};

class RegexOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RegexOracleTest, AgreesWithPerlOnEveryText) {
    const char* pattern = GetParam();
    const CCompiledRegex longest(pattern, CCompiledRegex::FirstLiteral::Longest);
    const CCompiledRegex rarest(pattern, CCompiledRegex::FirstLiteral::RarestAnchor);
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        const bool perl = PerlMatches(pattern, text);
        const std::size_t length = std::char_traits<char>::length(text);
        EXPECT_EQ(RegexSearch(text, pattern), perl);
        EXPECT_EQ(longest.Search(text, length), perl);
        EXPECT_EQ(rarest.Search(text, length), perl);
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, RegexOracleTest, ::testing::ValuesIn(kPatterns));

TEST(RegexSearchTest, BadPatternOrNullNeverMatches) {
    EXPECT_FALSE(RegexSearch("abc", "(unclosed"));
    EXPECT_FALSE(CCompiledRegex("(unclosed").Search("(unclosed", 9));
    EXPECT_FALSE(RegexSearch(nullptr, "a"));
    EXPECT_FALSE(RegexSearch("a", nullptr));
}

TEST(RegexSearchTest, SearchOverLibraryLimitsCountsAsNoMatch) {
    // Nested quantifiers blow up backtracking; the library gives up with an
    // exception, which must read as "no match", not escape.
    const std::string text(30, 'a');
    EXPECT_FALSE(RegexSearch((text + "b").c_str(), "(a*)*(a*)*(a*)*c"));
}

}  // namespace
