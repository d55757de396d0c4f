// SPDX-License-Identifier: GPL-2.0-or-later
// The file classifier: conversion of UTF-16 pages, upper-casing, verdicts.
#include "AsciiCase.h"
#include "Subprocess.h"
#include "TrojanContent.h"
#include "TrojanKeywords.h"
#include "UnicodeContent.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each UTF-16 unit is written low byte first after the FF FE mark; a character outside the BMP
// arrives as its two surrogate units.
std::string Utf16LeWithMark(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

// The classifier owns nothing: it gets length bytes and a zero after them.
bool Classify(std::string content) {
    content.push_back('\0');
    // The length passed excludes the added zero, which sits just past the content.
    return CheckTrojanContent(content.data(), content.size() - 1);
}

class ClassifierTest : public ::testing::Test {
protected:
    // The keyword table is built again before each test.
    void SetUp() override { BuildTrojanKeywords(); }
};

TEST_F(ClassifierTest, Verdicts) {
    const std::string page = "<% Set o = CreateObject(\"wscript.shell\") %>";
    // Small letters still match; without its mark a UTF-16LE page is read as bytes and the zero
    // after each letter breaks the signature; a big-endian mark starts no conversion; and the
    // signature after a zero byte goes unseen.
    const struct {
        const char* name;
        std::string content;
        bool bSuspicious;
    } cases[] = {
        {"small letters", page, true},
        {"UTF-16LE with mark", Utf16LeWithMark(u"<% Set o = CreateObject(\"wscript.shell\") %>"), true},
        {"UTF-16LE without mark", Utf16LeWithMark(u"CreateObject(\"wscript.shell\")").substr(2), false},
        {"UTF-16BE with mark", std::string("\xFE\xFF\0W\0S\0C\0R\0I\0P\0T\0.\0S\0H\0E\0L\0L", 28), false},
        {"after a zero byte", std::string("ab\0WScript.Shell", 16), false},
        {"mark only", "\xFF\xFE", false},
        {"one byte", "w", false},
        {"GBK around the signature", "\xC4\xBE\xC2\xED WScript.Shell \xB2\xA1\xB6\xBE", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Classify(c.content), c.bSuspicious) << c.name;
}

TEST_F(ClassifierTest, LeavesTheCallersBufferUpperCased) {
    // Nine bytes, eight passed: upper-casing goes past the embedded zero to "yz", while 0xE4 and
    // the final zero stay.
    std::string content("abc\xE4z\0yz\0", 9);
    CheckTrojanContent(content.data(), content.size() - 1);
    EXPECT_EQ(content, std::string("ABC\xE4Z\0YZ\0", 9));
}

TEST(UpperCaseAsciiTest, ChangesOnlyAsciiSmallLetters) {
    std::string all;
    // Every byte value from 0 to 255 once.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string expected = all;
    for (char& c : expected)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    // UpperCaseAscii returns the pointer it was given.
    EXPECT_EQ(UpperCaseAscii(all.data(), all.size()), all.data());
    EXPECT_EQ(all, expected);
    char one = 'q';
    // A length of 0 changes nothing.
    UpperCaseAscii(&one, 0);
    EXPECT_EQ(one, 'q');
}

TEST(ConvertUnicodeContentTest, AgreesWithIconv) {
    const std::u16string text = u"<% 木马 WScript.Shell 网站杀毒 ※ %>\r\n";
    const std::string content = Utf16LeWithMark(text);
    std::string converted;
    ASSERT_EQ(ConvertUnicodeContent(content.data(), content.size(), converted), UnicodeConversion::Converted);
    // iconv, given the same units without their mark, is the oracle; the converted text must equal
    // its output plus one zero byte.
    const auto iconv = RunProcess({"iconv", "-f", "UTF-16LE", "-t", "GBK"}, content.substr(2));
    ASSERT_EQ(iconv.nExitCode, 0);
    EXPECT_EQ(converted, iconv.strStdout + '\0');
}

TEST(ConvertUnicodeContentTest, EdgeCases) {
    std::string out;
    EXPECT_EQ(ConvertUnicodeContent("\xFF\xFE", 2, out), UnicodeConversion::Converted);
    EXPECT_EQ(out, std::string(1, '\0'));  // empty text: just the zero byte

    // An odd last byte is a unit whose high byte is 0.
    EXPECT_EQ(ConvertUnicodeContent("\xFF\xFE"
                                    "A\0B",
                                    5, out),
              UnicodeConversion::Converted);
    EXPECT_EQ(out, std::string("AB\0", 3));

    // Conversion ends before the first zero unit.
    EXPECT_EQ(ConvertUnicodeContent("\xFF\xFE"
                                    "A\0\0\0B\0",
                                    8, out),
              UnicodeConversion::Converted);
    EXPECT_EQ(out, std::string("A\0", 2));

    // What GBK lacks, and lone surrogates, become "?".
    const std::string content = Utf16LeWithMark(u"a\U0001F600b") + std::string(
                                                                       "\x00\xD8"
                                                                       "c\0\x00\xDC",
                                                                       6);
    EXPECT_EQ(ConvertUnicodeContent(content.data(), content.size(), out), UnicodeConversion::Converted);
    // The surrogate pair of U+1F600 gives a single "?", not two, while the lone high and low
    // surrogates around "c" give one each.
    EXPECT_EQ(out, std::string("a?b?c?\0", 7));

    // One byte, and a big-endian mark, are left unconverted.
    EXPECT_EQ(ConvertUnicodeContent("w", 1, out), UnicodeConversion::NotConverted);
    EXPECT_EQ(ConvertUnicodeContent("\xFE\xFF", 2, out), UnicodeConversion::NotConverted);
}

}  // namespace
