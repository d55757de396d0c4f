// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScriptDecoder.h"
#include "ScriptDecoderModel.h"
#include "TestData.h"
#include "TestScriptEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using test_encoder::Block;
using test_encoder::EncodeBlock;

// One decode's outcome; -1 defaults show fields the decoder never set.
struct tagDECODED {
    int nStatus = -1;
    std::string strText;    // output[0, written)
    std::int32_t nWritten = -1;
    bool bTailIntact = true;   // sentinels up to length - 1, then 0 at length (0 at 0 when nothing was written)
};

// Decodes into a sentinel-filled buffer so that stray writes show.
tagDECODED Decode(const std::string& input, unsigned int codePage) {
    // Output gets one byte more than the input, for the terminator at out[length], and every byte
    // starts as 0xCC, so any write the decoder makes shows.
    const auto length = static_cast<std::int32_t>(input.size());
    std::vector<char> out(input.size() + 1, static_cast<char>(0xCC));
    tagDECODED d;
    d.nStatus = DecodeScriptEncoded(input.data(), out.data(), length, codePage, &d.nWritten);
    // max guards the assign against a negative written count.
    d.strText.assign(out.data(), static_cast<std::size_t>(std::max(d.nWritten, 0)));
    if (d.nStatus == DECODE_INVALID_ARGS) {   // nothing may be written at all
        d.bTailIntact = std::all_of(out.begin(), out.end(), [](char c) { return c == static_cast<char>(0xCC); });
        return d;
    }
    // The first byte is cleared before decoding, whatever comes out.
    if (d.nWritten == 0 && out[0] != 0) d.bTailIntact = false;
    // From the written count (or 1, as byte 0 is checked above) to length - 1, bytes must still be
    // 0xCC. For example, with 5 input bytes and 3 written, out[3] and out[4] stay 0xCC and out[5]
    // is 0.
    for (std::size_t i = static_cast<std::size_t>(std::max(d.nWritten, 1)); i < input.size(); ++i)
        if (out[i] != static_cast<char>(0xCC)) d.bTailIntact = false;
    if (out[input.size()] != 0) d.bTailIntact = false;
    return d;
}

// ---- The shared vectors -------------------------------------------------

struct tagVECTOR {
    std::string strName;        // NAME, or NAME.cpNNN for another code page
    std::string strInputName;
    unsigned int nCodePage;
};

// NAME.in gives a vector under code page 0. NAME.cpNNN.out adds one under code page NNN that
// reuses NAME.in: for ".cp932.out", substr(1, 5) gives the name part "cp932", and std::stoul reads
// "932.out" only up to the '.'. Other files are ignored. The first dot splits, so names hold no
// dots.
std::vector<tagVECTOR> AllVectors() {
    std::vector<tagVECTOR> vectors;
    for (const auto& entry : std::filesystem::directory_iterator(test_data::ScriptEncoderDir() / "vectors")) {
        const std::string file = entry.path().filename().string();
        const auto dot = file.find('.');
        const std::string name = file.substr(0, dot), rest = file.substr(dot);
        if (rest == ".in") vectors.push_back({name, name, 0});
        else if (rest.rfind(".cp", 0) == 0 && rest.size() > 4 && rest.substr(rest.size() - 4) == ".out")
            vectors.push_back({name + "_" + rest.substr(1, rest.size() - 5), name,
                               static_cast<unsigned int>(std::stoul(rest.substr(3)))});
    }
    // Sorted because directory_iterator yields entries in no set order.
    std::sort(vectors.begin(), vectors.end(), [](const auto& a, const auto& b) { return a.strName < b.strName; });
    return vectors;
}

class ScriptDecoderVector : public ::testing::TestWithParam<tagVECTOR> {};

TEST_P(ScriptDecoderVector, WritesExactlyTheExpectedBytesAndStatus) {
    const tagVECTOR& v = GetParam();
    const auto dir = test_data::ScriptEncoderDir() / "vectors";
    // Code page 0 reads the plain .out and .status files; other pages add ".cpNNN".
    const std::string suffix = v.nCodePage == 0 ? "" : ".cp" + std::to_string(v.nCodePage);
    const std::string input = test_data::ReadFile(dir / (v.strInputName + ".in"));
    const std::string expected = test_data::ReadFile(dir / (v.strInputName + suffix + ".out"));
    // std::stoi stops at the first non-digit, so a trailing newline in the status file is fine.
    const int status = std::stoi(test_data::ReadFile(dir / (v.strInputName + suffix + ".status")));
    ASSERT_FALSE(input.empty());

    const tagDECODED d = Decode(input, v.nCodePage);
    EXPECT_EQ(d.nStatus, status);
    EXPECT_EQ(d.strText, expected);   // byte arrays: several hold zero bytes
    EXPECT_TRUE(d.bTailIntact);
}

INSTANTIATE_TEST_SUITE_P(SharedVectors, ScriptDecoderVector, ::testing::ValuesIn(AllVectors()),
                         [](const auto& info) { return info.param.strName; });

TEST(ScriptDecoderVectors, AllTwentyAndBothExtraCodePagesAreThere) {
    // Twenty base vectors plus two with their own code page.
    EXPECT_EQ(AllVectors().size(), 22u);
}

// ---- Real encoded pages ---------------------------------------------------

struct tagREALPAGE {
    const char* pszFile;
    unsigned int nReferenceCodePage;   // the code page the reference text was made with
    int arrStatus[6];                  // under 0, 932, 936, 950, 949, 1361
};

// Each row gives the file, the code page its reference text was made with, and the expected status
// under each of the six code pages, in the order the test loops over them.
const tagREALPAGE kRealPages[] = {
    {"rader.asp", 0, {1, 10, 10, 10, 10, 10}},
    {"inderxer.asp", 0, {1, 10, 10, 10, 10, 10}},
    {"ajs_shell.asp", 0, {1, 1, 1, 1, 1, 1}},
    {"1d.asp", 936, {10, 10, 1, 1, 1, 10}},
    {"404.asp", 950, {10, 10, 10, 1, 1, 10}},
    {"asp_xiaoma.asp", 936, {10, 10, 1, 1, 1, 1}},
    {"cyberspy5.asp", 1252, {10, 10, 10, 10, 10, 10}},
    {"vbencode_bypass.asp", 0, {1, 1, 1, 1, 1, 1}},
    {"devshell.asp", 0, {1, 1, 1, 1, 1, 1}},
};

class ScriptDecoderRealPage : public ::testing::TestWithParam<tagREALPAGE> {};

TEST_P(ScriptDecoderRealPage, HoldsTheReferenceTextWithTheKnownStatuses) {
    const tagREALPAGE& page = GetParam();
    const auto dir = test_data::ScriptEncoderDir() / "real";
    const std::string input = test_data::ReadFile(dir / page.pszFile);
    const std::string reference = test_data::ReadFile(dir / (std::string(page.pszFile) + ".decoded.txt"));
    ASSERT_FALSE(input.empty());
    ASSERT_FALSE(reference.empty());

    // Zero-filled, as the encoded-script pass calls it.
    std::vector<char> out(input.size() + 1, 0);
    DecodeScriptEncoded(input.data(), out.data(), static_cast<std::int32_t>(input.size()), page.nReferenceCodePage);
    const std::string text(out.data());
    EXPECT_NE(text.find(reference), std::string::npos) << "reference text not found in the output";

    // This order must match the order of arrStatus.
    const unsigned int codePages[6] = {0, 932, 936, 950, 949, 1361};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Decode(input, codePages[i]).nStatus, page.arrStatus[i]) << "code page " << codePages[i];
}

INSTANTIATE_TEST_SUITE_P(Corpus, ScriptDecoderRealPage, ::testing::ValuesIn(kRealPages), [](const auto& info) {
    std::string name = info.param.pszFile;
    // Test names can't contain '.', so the dots become '_'.
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

// ---- Edge cases, one row each --------------------------------------------

struct tagEDGECASE {
    std::string strName;
    std::string strInput;
    unsigned int nCodePage;
    std::string strOutput;   // the whole output, or its start when nLength is set
    int nStatus;
    int nLength = -1;        // bytes written, for rows that decode past a block into the page
};

// Builds strings that may hold zero bytes, which a string literal would cut short.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<tagEDGECASE> EdgeCases() {
    // A block starts with the 4-byte marker, the 6-byte length field and 2 skipped bytes, so its
    // encoded text begins at offset 12. helloSum is the checksum of the plain characters.
    const std::string hello = EncodeBlock("Hello");
    const std::string helloBody = hello.substr(12, 5);
    const std::uint32_t helloSum = 'H' + 'e' + 'l' + 'l' + 'o';
    // "Hi" then an escape pair whose second byte is supplied by the row.
    auto escape = [](char second, unsigned char out) {
        const std::string hi = EncodeBlock("Hi").substr(12, 2);
        return Block(hi + '@' + second, 4, 'H' + 'i' + out);
    };
    // Cut rows count from offset 12: 17 bytes end just after the five text bytes, 20 bytes end
    // inside the checksum field (17 to 22), and 26 bytes end inside the six skipped bytes (23 to
    // 28). Only 15 bytes leave a count of 2, giving "Hel" and a bad block.
    return {
        {"NoMarker", "plain <% text %> #@ ~^", 0, "plain <% text %> #@ ~^", DECODE_OK},
        {"MarkerPrefixAtEndIsDropped", "abc#@~", 0, "abc", DECODE_OK},
        {"BrokenMarkerIsCopied", "#@x#@~x#x", 0, "#@x#@~x#x", DECODE_OK},
        {"ExtraHashBeforeMarker", "<%#" + hello + "%>", 0, "<%#Hello%>", DECODE_OK},
        {"BlockThenHtml", "<%" + hello + "%> <b>x</b>", 0, "<%Hello%> <b>x</b>", DECODE_OK},
        {"MarkerBeforeCloseIsCopied", "<%" + hello + "#@~^>", 0, "<%Hello#@~^>", DECODE_OK},
        {"TwoBlocksWithoutGap", hello + hello + ">", 0, "Hello" + hello + ">", DECODE_OK},
        {"SecondBlockAfterCloseAndOpen", hello + "><" + hello, 0, "Hello><Hello", DECODE_OK},
        {"BadChecksumThenGoodBlock", Block(helloBody, 5, helloSum + 1) + "><" + hello, 0, "Hello><Hello",
         DECODE_BAD_BLOCK},
        {"CountZeroChecksumZero", "#@~^AAAAAA==AAAAAA==^#~@", 0, "", DECODE_OK},
        {"CountZeroChecksumOne", "#@~^AAAAAA==AQAAAA==^#~@", 0, "", DECODE_BAD_BLOCK},
        {"EndsRightAfterCountedText", hello.substr(0, 17), 0, "Hello", DECODE_OK},
        {"EndsInsideChecksumField", hello.substr(0, 20), 0, "Hello", DECODE_OK},
        {"EndsInsideTrailingSkip", hello.substr(0, 26), 0, "Hello", DECODE_OK},
        {"EndsInsideCountedText", hello.substr(0, 15), 0, "Hel", DECODE_BAD_BLOCK},
        {"EndsInsideLengthField", "x#@~^BQA", 0, "x", DECODE_OK},
        {"EndsInsideSkipAfterLength", "#@~^BQAAAA=", 0, "", DECODE_BAD_BLOCK},
        {"EndsInsideSkipAfterZeroLength", "#@~^AAAAAA=", 0, "", DECODE_OK},
        // The checksum field and "^#~" are decoded as text; the final "@" opens a pair.
        {"CountLargerThanText", Block(helloBody, 100, helloSum), 0, "Hello", DECODE_BAD_BLOCK, 5 + 8 + 3},
        {"CountMostNegative", "#@~^AAAAgA==" + helloBody, 0, "Hello", DECODE_BAD_BLOCK},
        {"CountMinusOne", "#@~^/////w==" + helloBody, 0, "Hello", DECODE_BAD_BLOCK},
        {"CountLargestPositive", "#@~^////fw==" + helloBody, 0, "Hello", DECODE_BAD_BLOCK},
        {"EscapeCR", escape('#', 13), 0, "Hi\r", DECODE_OK},
        {"EscapeLF", escape('&', 10), 0, "Hi\n", DECODE_OK},
        {"EscapeLess", escape('!', '<'), 0, "Hi<", DECODE_OK},
        {"EscapeGreater", escape('*', '>'), 0, "Hi>", DECODE_OK},
        {"EscapeAt", escape('$', '@'), 0, "Hi@", DECODE_OK},
        {"EscapeOtherAscii", escape('x', '?'), 0, "Hi?", DECODE_OK},
        {"EscapeZeroByte", escape('\0', '?'), 0, "Hi?", DECODE_OK},
        {"EscapeHighByte", escape('\xA9', 0xA9), 0, "Hi\xA9", DECODE_OK},
        // The count goes from 1 to -1: field, "^#~", "@x" as a pair and "yz" follow as text.
        {"EscapeOnLastCountedChar", Block("@#", 1, 13) + "xyz", 0, "\r", DECODE_BAD_BLOCK, 1 + 8 + 3 + 1 + 2},
        {"EscapeStartAtEndOfInput", "#@~^AQAAAA==@", 0, "", DECODE_OK},
        {"EscapeStartCountedOnlyAtEnd", "#@~^AgAAAA==@", 0, "", DECODE_BAD_BLOCK},
        {"Gbk936TrailAtIsRaw", EncodeBlock("\xDF@Hi", 936), 936, "\xDF@Hi", DECODE_OK},
        // "@" takes the encoded "H" as its pair; the count runs out one early
        // and the block's last byte, "@", is copied after the skipped bytes.
        {"Gbk936SameBytesUnderCp0", EncodeBlock("\xDF@Hi", 936), 0, "\xDF?@", DECODE_BAD_BLOCK},
        {"LeadByteAtEndOfInput936", "#@~^AQAAAA==\xB0", 936, "\xB0", DECODE_OK},
        {"Utf8TwoByteCountsOneUnderCp0", EncodeBlock("\xC3\xA9!", 0), 0, "\xC3\xA9!", DECODE_OK},
        {"Utf8TwoByteCountsTwoUnder1252", EncodeBlock("\xC3\xA9!", 0), 1252, "\xC3\xA9@", DECODE_BAD_BLOCK},
        {"Cp1361LeadByte", EncodeBlock("\x88@Z", 1361), 1361, "\x88@Z", DECODE_OK},
        {"Cp932KatakanaIsSingle", EncodeBlock("\xB1Z", 932), 932, "\xB1Z", DECODE_OK},
        {"RawLessDecodesToZero", Block("<", 1, 0), 0, Bytes({0}), DECODE_OK},
        {"ControlBytesPassThrough", Block(Bytes({0x01, 0x1F}), 2, 0x20), 0, Bytes({0x01, 0x1F}), DECODE_OK},
        // 5 as "BQ" and 500 as "9AE", every other field character outside the alphabet.
        {"NonBase64FieldCharsCountZero", "#@~^BQ!*-.!!" + helloBody + "9AE???" + "??XYZW", 0, "Hello", DECODE_OK},
    };
}

class ScriptDecoderEdgeCase : public ::testing::TestWithParam<tagEDGECASE> {};

TEST_P(ScriptDecoderEdgeCase, DecodesAsExpected) {
    const tagEDGECASE& c = GetParam();
    const tagDECODED d = Decode(c.strInput, c.nCodePage);
    EXPECT_EQ(d.nStatus, c.nStatus);
    // These rows decode on past the block into later bytes, so only the start and the written
    // count are checked.
    if (c.nLength >= 0) {
        EXPECT_EQ(d.strText.substr(0, c.strOutput.size()), c.strOutput);
        EXPECT_EQ(d.nWritten, c.nLength);
    } else {
        EXPECT_EQ(d.strText, c.strOutput);
    }
    EXPECT_TRUE(d.bTailIntact);
    // The literal one-step-at-a-time model agrees byte for byte.
    std::vector<char> modelOut(c.strInput.size() + 1, static_cast<char>(0xCC));
    std::int32_t modelWritten = -1;
    EXPECT_EQ(model::DecodeOneStepAtATime(c.strInput.data(), modelOut.data(),
                                          static_cast<std::int32_t>(c.strInput.size()), c.nCodePage, &modelWritten),
              c.nStatus);
    EXPECT_EQ(std::string(modelOut.data(), static_cast<std::size_t>(modelWritten)), d.strText);
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptDecoderEdgeCase, ::testing::ValuesIn(EdgeCases()),
                         [](const auto& info) { return info.param.strName; });

// ---- Arguments the decoder refuses ----------------------------------------

TEST(ScriptDecoderArgs, RefusesNullBuffersAndNonPositiveLengthsWithoutWriting) {
    // A well-formed empty block, so only the argument in each row can cause the refusal.
    const char input[] = "#@~^AAAAAA==AAAAAA==^#~@";
    struct {
        const char* pszName;
        const char* pInput;
        bool bOutput;
        std::int32_t nLength;
    } const rows[] = {
        {"null input", nullptr, true, 4},
        {"null output", input, false, 4},
        {"zero length", input, true, 0},
        {"negative length", input, true, -1},
        {"most negative length", input, true, INT32_MIN},
    };
    for (const auto& row : rows) {
        char out[8];
        std::memset(out, 0xCC, sizeof out);
        // Preset to 99 so the test shows the decoder resets it to 0 even when it refuses.
        std::int32_t written = 99;
        EXPECT_EQ(DecodeScriptEncoded(row.pInput, row.bOutput ? out : nullptr, row.nLength, 0, &written),
                  DECODE_INVALID_ARGS)
            << row.pszName;
        EXPECT_EQ(written, 0) << row.pszName;
        for (char c : out) EXPECT_EQ(c, static_cast<char>(0xCC)) << row.pszName;
    }
}

// ---- Properties over many inputs ------------------------------------------

// Plain text with every kind of character the encoder handles.
std::string RandomPlain(std::mt19937& rng, std::size_t size) {
    // Every byte is below 0x80, so no lead-byte handling applies, and each code page must decode
    // alike.
    static const std::string kAlphabet = std::string("\t\r\n<>@ \x01\x1F\x7F") +
                                         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!\"#$%&'()*+,-./:;=?[\\]^_`{|}~";
    std::string s;
    for (std::size_t i = 0; i < size; ++i) s += kAlphabet[rng() % kAlphabet.size()];
    return s;
}

TEST(ScriptDecoderProperty, EncodedPlainTextDecodesBackUnderEveryCodePage) {
    std::mt19937 rng(20261217);
    for (int round = 0; round < 300; ++round) {
        const std::string plain = RandomPlain(rng, rng() % 300);
        // Wrapping the block shows that "%>" and "tail" are copied after it; the lengths run from
        // 0 to 299, which includes an empty block.
        const std::string page = "<%" + EncodeBlock(plain) + "%>tail";
        for (const unsigned int codePage : {0u, 932u, 936u, 949u, 950u, 1361u, 1252u}) {
            const tagDECODED d = Decode(page, codePage);
            ASSERT_EQ(d.nStatus, DECODE_OK) << "round " << round;
            ASSERT_EQ(d.strText, "<%" + plain + "%>tail") << "round " << round;
            ASSERT_TRUE(d.bTailIntact);
        }
    }
}

// Byte soup rich in marker pieces, fields, escapes and high bytes: the
// decoder's bulk copies and hot loop must agree with the one-step model.
TEST(ScriptDecoderProperty, AgreesWithTheOneStepModelOnRandomInput) {
    // Marker prefixes, length fields, escape starts and high bytes.
    static const char* const kPieces[] = {"#", "#@", "#@~", "#@~^", "@", "@#", "@$", ">", "<", "==", "^#~@", "AAAAAA",
                                          "BQAAAA==", "AAAAgA==", "\xA1", "\xDF@", "\xC3\xA9", "\x80", "\xFF", "%>", "<%"};
    std::mt19937 rng(42);
    for (int round = 0; round < 5000; ++round) {
        std::string input;
        const std::size_t pieces = 1 + rng() % 40;
        for (std::size_t i = 0; i < pieces; ++i) {
            switch (rng() % 4) {
            case 0: input += kPieces[rng() % std::size(kPieces)]; break;
            case 1: input += static_cast<char>(rng() % 256); break;
            case 2: input += EncodeBlock(RandomPlain(rng, rng() % 20)); break;
            default: input += RandomPlain(rng, rng() % 8); break;
            }
        }
        // One round in three is cut to between 1 and its full size, so inputs end inside fields,
        // escapes and marker prefixes.
        if (rng() % 3 == 0 && input.size() > 1) input.resize(1 + rng() % input.size());   // cut anywhere
        for (const unsigned int codePage : {0u, 932u, 936u, 949u, 950u, 1361u, 1252u}) {
            const tagDECODED d = Decode(input, codePage);
            // The model gets its own buffer so that the two outputs are compared independently.
            std::vector<char> out(input.size() + 1, static_cast<char>(0xCC));
            std::int32_t written = -1;
            const int status = model::DecodeOneStepAtATime(input.data(), out.data(),
                                                           static_cast<std::int32_t>(input.size()), codePage, &written);
            ASSERT_EQ(d.nStatus, status) << "round " << round << " code page " << codePage;
            ASSERT_EQ(d.nWritten, written) << "round " << round << " code page " << codePage;
            ASSERT_EQ(d.strText, std::string(out.data(), static_cast<std::size_t>(written))) << "round " << round;
            ASSERT_TRUE(d.bTailIntact) << "round " << round << " code page " << codePage << " size " << input.size()
                                       << " written " << d.nWritten;
        }
    }
}

}  // namespace
