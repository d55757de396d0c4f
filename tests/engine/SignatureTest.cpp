// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in signature list and the matcher, case by case.
#include "TrojanKeywords.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each test starts from a freshly built global list, so a test that clears it cannot leave the
// next one without signatures.
class SignatureTest : public ::testing::Test {
protected:
    void SetUp() override { BuildTrojanKeywords(); }
};

TEST_F(SignatureTest, BuiltInListHoldsTheStoredForms) {
    // The entries are checked by index below, so the list must keep these nine in this order.
    ASSERT_EQ(g_arrTrojanKeywords.size(), 9u);
    // This two-byte non-ASCII sequence is kept as raw bytes; the matcher compares it byte for
    // byte, which is why a different three-byte sequence in the match cases gives no match.
    const std::string mark = "\xA1\xF9";
    const struct {
        int nType;
        std::string strStored;
    } expected[] = {
        {KEYWORD_TEXT, "WSCRIPT.SHELL"},
        {KEYWORD_TEXT, "EXECUTE(SESSION"},
        {KEYWORD_TEXT, "TOENCODE(TOCASE(\"" + mark + "98" + mark + "117"},
        {KEYWORD_REGEX, "eval\\s+request\\("},
        {KEYWORD_TEXT, "REPLACE(REPLACE(STRREVERSE("},
        {KEYWORD_REGEX, "<%execute\\s+request\\(\". + \"\\)%>"},
        {KEYWORD_REGEX, "<%ExecuteGlobal\\s+request\\(\". + \"\\)%>"},
        {KEYWORD_REGEX, "<%execute\\s+\\(request\\(\". + \"\\)\\)%>"},
        {KEYWORD_TEXT, "SET F=U.UA(\"LOCALFILE\")"},
    };
    // The byte counts show that escapes are stored literally: "eval\\s+request\\(" is 4 + 2 + 1 +
    // 7 + 2 = 16 bytes, with each backslash as one byte. The third entry is 17 bytes of ASCII up
    // to the quote, then 2 + 2 + 2 + 3, giving 26.
    const std::size_t bytes[] = {13, 15, 26, 16, 27, 31, 37, 35, 23};
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_arrTrojanKeywords[i].nType, expected[i].nType);
        // Text entries are stored upper-case, while regex entries keep their mixed case.
        EXPECT_EQ(g_arrTrojanKeywords[i].strKeyword, expected[i].strStored);
        EXPECT_EQ(g_arrTrojanKeywords[i].strKeyword.size(), bytes[i]);
    }
}

// SetUp has already built the list once, so a second build must replace the entries rather than
// append to them.
TEST_F(SignatureTest, BuildingTwiceKeepsNineEntries) {
    BuildTrojanKeywords();
    EXPECT_EQ(g_arrTrojanKeywords.size(), 9u);
}

TEST_F(SignatureTest, ClearedListMatchesNothing) {
    ClearTrojanKeywords();
    EXPECT_TRUE(g_arrTrojanKeywords.empty());
    // Clearing also frees the storage, not just the elements.
    EXPECT_EQ(g_arrTrojanKeywords.capacity(), 0u);
    // With an empty list every text misses, including text that matches a built-in entry.
    EXPECT_FALSE(MatchTrojanKeywords("WSCRIPT.SHELL"));
    EXPECT_FALSE(MatchTrojanKeywords("EVAL REQUEST("));
}

// A null pointer is not an error; it gives no match.
TEST_F(SignatureTest, NullTextMatchesNothing) { EXPECT_FALSE(MatchTrojanKeywords(nullptr)); }

struct tagMATCHCASE {
    const char* name;
    // Text entries are compared against upper-case text, so lower-case input that the classifier
    // has not upper-cased gives no match.
    std::string text;  // as the classifier hands it over: upper-cased ASCII
    bool bMatch;
};

class MatchTest : public ::testing::TestWithParam<tagMATCHCASE> {
protected:
    void SetUp() override { BuildTrojanKeywords(); }
};

TEST_P(MatchTest, Verdict) {
    const tagMATCHCASE& c = GetParam();
    // The text is printed on failure, because the case name alone does not show the bytes.
    EXPECT_EQ(MatchTrojanKeywords(c.text.c_str()), c.bMatch) << c.text;
}

// These are the same two bytes as the stored mark above.
const std::string kMark = "\xA1\xF9";

// Regex entries ignore case, and "." also matches a line feed. The part `". + "` in the pattern
// needs any one character followed by at least two blanks before the closing quote. So "a  "
// matches, "A " with one blank does not, and "\n  " matches. Text entries must appear exactly, and
// matching stops at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Signatures, MatchTest,
    ::testing::Values(tagMATCHCASE{"Shell", "SET X = CREATEOBJECT(\"WSCRIPT.SHELL\")", true},
                      tagMATCHCASE{"ShellWithBlank", "CREATEOBJECT(\"WSCRIPT SHELL\")", false},
                      tagMATCHCASE{"ShellLowerCaseIsNotUpperCased", "wscript.shell", false},
                      tagMATCHCASE{"ExecuteSession", "<% EXECUTE(SESSION(\"X\")) %>", true},
                      tagMATCHCASE{"ToEncodeGbkMark", "TOENCODE(TOCASE(\"" + kMark + "98" + kMark + "117\"))", true},
                      tagMATCHCASE{"ToEncodeUtf8Mark",
                                   "TOENCODE(TOCASE(\"\xE2\x80\xBB"
                                   "98\xE2\x80\xBB"
                                   "117\"))",
                                   false},
                      tagMATCHCASE{"EvalTwoBlanks", "EVAL  REQUEST(\"X\")", true},
                      tagMATCHCASE{"EvalTabLineFeed", "EVAL\t\nREQUEST(\"X\")", true},
                      tagMATCHCASE{"EvalMixedCase", "eVaL rEqUeSt(1)", true},
                      tagMATCHCASE{"EvalNoBlank", "EVALREQUEST(\"X\")", false},
                      tagMATCHCASE{"StrReverse", "X=REPLACE(REPLACE(STRREVERSE(Y),\"A\",\"B\"),1,2)", true},
                      tagMATCHCASE{"ExecuteRequestNoBlanks", "<%EXECUTE REQUEST(\"A\")%>", false},
                      tagMATCHCASE{"ExecuteRequestOneLetterTwoBlanks", "<%execute request(\"a  \")%>", true},
                      tagMATCHCASE{"ExecuteRequestOneBlankOnly", "<%EXECUTE REQUEST(\"A \")%>", false},
                      tagMATCHCASE{"ExecuteGlobal", "<%EXECUTEGLOBAL REQUEST(\"A  \")%>", true},
                      tagMATCHCASE{"ExecuteWrapped", "<%Execute (Request(\"a   \"))%>", true},
                      tagMATCHCASE{"ExecuteAnyCharAcrossLines", "<%EXECUTE\r\nREQUEST(\"\n  \")%>", true},
                      tagMATCHCASE{"LocalFile", "SET F=U.UA(\"LOCALFILE\")", true},
                      tagMATCHCASE{"LocalFileSpaced", "SET F = U.UA(\"LOCALFILE\")", false},
                      tagMATCHCASE{"Empty", "", false},
                      tagMATCHCASE{"AfterZeroByte", std::string("AB\0WSCRIPT.SHELL", 16), false}),
    [](const ::testing::TestParamInfo<tagMATCHCASE>& info) { return std::string(info.param.name); });

}  // namespace
