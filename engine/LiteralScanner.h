// SPDX-License-Identifier: GPL-2.0-or-later
// One pass over a text that tells which of a few literals occur in it.
//
// The signatures are searched in texts of up to a mebibyte per file, and
// most files hold none of them, so the common case is "nothing here". The
// scanner looks for one rare anchor of up to three bytes per literal with
// SIMD compares and checks the whole literal only where an anchor turns up. It is exact:
// a literal is reported present if and only if it occurs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CLiteralScanner {
public:
    struct tagLITERAL {
        std::string strBytes;
        bool bCaseless;  // ASCII letters match either case, as regex icase does
    };

    explicit CLiteralScanner(std::vector<tagLITERAL> literals);

    // Tests run the baseline (SSE2) kernel on machines that have AVX2.
    static void UseWideKernel(bool bUse);

    // Bit i is set when literal i occurs in text[0, length). Scanning stops
    // as soon as a literal whose bit is in stopMask has been found, so only
    // that bit is then certain. At most 64 literals.
    std::uint64_t Scan(const unsigned char* text, std::size_t length, std::uint64_t stopMask) const;

private:
    struct tagANCHOR {
        unsigned char bytes[3];  // letters lower-case where folded
        bool bFold[3];
        std::size_t nBytes;  // 2 or 3
        bool operator==(const tagANCHOR&) const = default;
    };
    struct tagPLACE {
        std::size_t nLiteral;
        std::size_t nOffset;  // of the anchor inside the literal
    };

    static constexpr std::size_t kMaxSimdAnchors = 16;
    static bool HasAvx2();
    // Scan whole blocks from pos on; true when a stop literal was found.
    bool ScanBlocksAvx2(const unsigned char* text, std::size_t length, std::uint64_t stopMask, std::size_t& pos,
                        std::uint64_t& found) const;
    bool ScanBlocksSse2(const unsigned char* text, std::size_t length, std::uint64_t stopMask, std::size_t& pos,
                        std::uint64_t& found) const;

    bool Occurs(const tagPLACE& place, const unsigned char* text, std::size_t length, std::size_t anchorPos) const;
    // Tests the anchors of the given buckets (bit a % 8 for anchor a) at pos.
    std::uint64_t CheckAnchors(const unsigned char* text, std::size_t length, std::size_t pos, std::uint64_t found,
                               unsigned buckets = 0xFF) const;

    std::vector<tagLITERAL> m_literals;
    std::vector<tagANCHOR> m_anchors;
    std::vector<std::vector<tagPLACE>> m_places;  // per anchor
    std::uint64_t m_alwaysPresent = 0;            // empty literals
    std::vector<std::size_t> m_singleBytes;       // one-byte literals, found by a plain search
};

// A run of literal text that every match of a Perl-syntax pattern must
// contain, for use as a caseless prefilter: of all such runs, the one
// whose anchor turns up most rarely in pages. Empty when none can be given
// safely (alternation, groups, classes).
std::string RequiredLiteralOfRegex(const std::string& pattern);

// Every run of literal text that every match must contain, in pattern
// order; empty when none can be given safely.
std::vector<std::string> RequiredLiteralsOfRegex(const std::string& pattern);
