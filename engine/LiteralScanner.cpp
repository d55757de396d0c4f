// SPDX-License-Identifier: GPL-2.0-or-later
#include "LiteralScanner.h"

#include "CommonPagePairs.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
unsigned char FoldAscii(unsigned char c) { return IsAsciiLetter(c) ? static_cast<unsigned char>(c | 0x20) : c; }

// Rough frequency of a byte in web pages (higher = more common), used only
// to pick anchors that turn up rarely. Any choice is correct; rarer is faster.
int Commonness(unsigned char c, bool folded) {
    int score;
    if (IsAsciiLetter(c)) {
        score = std::strchr("etaoinsrhlETAOINSRHL", c) ? 9 : 8;
        if (folded) score += 1;
    } else if (c >= '0' && c <= '9') {
        score = 6;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        score = 9;
    } else if (std::strchr(".()\"'=<>/,;:-_", c) && c != 0) {
        score = 6;
    } else if (c >= 0x80) {
        score = 5;
    } else {
        score = 4;
    }
    return score;
}

unsigned char UpperAscii(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// How often a pair turns up in pages: its place among the common pairs
// (most common = 512), 0 for the rest.
int PairCommonness(char ca, char cb) {
    const auto a = static_cast<unsigned char>(ca);
    const auto b = static_cast<unsigned char>(cb);
    static const std::vector<unsigned short> table = [] {
        std::vector<unsigned short> t(65536, 0);
        const std::size_t pairs = (sizeof kCommonPagePairs - 1) / 2;
        for (std::size_t i = 0; i < pairs; ++i) {
            const auto x = static_cast<unsigned char>(kCommonPagePairs[2 * i]);
            const auto y = static_cast<unsigned char>(kCommonPagePairs[2 * i + 1]);
            t[x << 8 | y] = static_cast<unsigned short>(pairs - i);
        }
        return t;
    }();
    return table[UpperAscii(a) << 8 | UpperAscii(b)];
}

struct tagANCHORCHOICE {
    std::size_t nOffset;
    std::size_t nBytes;
    int nScore;  // lower is rarer
};

// The rarest anchor of a literal: three bytes where it has them, judged
// by its rarer pair first, since a triple is no commoner than either pair.
tagANCHORCHOICE BestAnchor(const std::string& s, bool fold) {
    auto pairScore = [&](std::size_t k) { return PairCommonness(s[k], s[k + 1]); };
    auto byteScore = [&](std::size_t k) { return Commonness(static_cast<unsigned char>(s[k]), fold); };
    if (s.size() == 2) return {0, 2, pairScore(0) * 600 + byteScore(0) + byteScore(1)};
    tagANCHORCHOICE best{0, 3, 1 << 30};
    for (std::size_t k = 0; k + 2 < s.size(); ++k) {
        const int ab = pairScore(k), bc = pairScore(k + 1);
        // Three letters are a piece of some word, and words abound in
        // scripts and text; a triple with punctuation in it is rarer.
        const bool word = IsAsciiLetter(s[k]) && IsAsciiLetter(s[k + 1]) && IsAsciiLetter(s[k + 2]);
        const int score = std::min(ab, bc) * 600 + std::max(ab, bc) + (word ? 300 : 0) + byteScore(k) +
                          byteScore(k + 1) + byteScore(k + 2);
        if (score < best.nScore) best = {k, 3, score};
    }
    return best;
}

}  // namespace

CLiteralScanner::CLiteralScanner(std::vector<tagLITERAL> literals) : m_literals(std::move(literals)) {
    for (std::size_t i = 0; i < m_literals.size() && i < 64; ++i) {
        const std::string& s = m_literals[i].strBytes;
        const bool fold = m_literals[i].bCaseless;
        if (s.empty()) {
            m_alwaysPresent |= std::uint64_t{1} << i;
            continue;
        }
        if (s.size() == 1) {
            m_singleBytes.push_back(i);
            continue;
        }
        const tagANCHORCHOICE choice = BestAnchor(s, fold);
        tagANCHOR anchor{};
        anchor.nBytes = choice.nBytes;
        for (std::size_t k = 0; k < choice.nBytes; ++k) {
            const auto c = static_cast<unsigned char>(s[choice.nOffset + k]);
            anchor.bFold[k] = fold && IsAsciiLetter(c);
            anchor.bytes[k] = anchor.bFold[k] ? FoldAscii(c) : c;
        }
        std::size_t slot = 0;
        while (slot < m_anchors.size() && !(m_anchors[slot] == anchor))
            ++slot;
        if (slot == m_anchors.size()) {
            m_anchors.push_back(anchor);
            m_places.emplace_back();
        }
        m_places[slot].push_back({i, choice.nOffset});
    }
}

bool CLiteralScanner::Occurs(const tagPLACE& place, const unsigned char* text, std::size_t length,
                             std::size_t anchorPos) const {
    const tagLITERAL& lit = m_literals[place.nLiteral];
    if (anchorPos < place.nOffset) return false;
    const std::size_t start = anchorPos - place.nOffset;
    if (lit.strBytes.size() > length - start) return false;
    const auto* want = reinterpret_cast<const unsigned char*>(lit.strBytes.data());
    if (!lit.bCaseless) return std::memcmp(text + start, want, lit.strBytes.size()) == 0;
    for (std::size_t k = 0; k < lit.strBytes.size(); ++k)
        if (FoldAscii(text[start + k]) != FoldAscii(want[k])) return false;
    return true;
}

std::uint64_t CLiteralScanner::CheckAnchors(const unsigned char* text, std::size_t length, std::size_t pos,
                                            std::uint64_t found, unsigned buckets) const {
    for (std::size_t a = 0; a < m_anchors.size(); ++a) {
        if (!(buckets >> (a % 8) & 1)) continue;
        const tagANCHOR& an = m_anchors[a];
        if (an.nBytes > length - pos) continue;
        bool same = true;
        for (std::size_t k = 0; k < an.nBytes && same; ++k)
            same = (an.bFold[k] ? FoldAscii(text[pos + k]) : text[pos + k]) == an.bytes[k];
        if (!same) continue;
        for (const tagPLACE& place : m_places[a]) {
            const std::uint64_t bit = std::uint64_t{1} << place.nLiteral;
            if (!(found & bit) && Occurs(place, text, length, pos)) found |= bit;
        }
    }
    return found;
}

namespace {
std::atomic<bool> g_bUseWideKernel{true};
}  // namespace

void CLiteralScanner::UseWideKernel(bool bUse) { g_bUseWideKernel.store(bUse); }

#if defined(__x86_64__)
bool CLiteralScanner::HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && g_bUseWideKernel.load(std::memory_order_relaxed);
}

__attribute__((target("avx2"))) inline __m256i BroadcastTable(const unsigned char* table) {
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

// Every anchor gets a bucket bit (eight buckets, shared when there are
// more anchors). For each of the anchor's three bytes two 16-entry nibble
// tables give the buckets that byte could belong to; a position whose
// three bytes share a bucket is a candidate, which CheckAnchors then tests
// exactly. A two-byte anchor accepts any third byte. Blocks read two bytes
// past their last position, which stay inside the text.
__attribute__((target("avx2"))) bool CLiteralScanner::ScanBlocksAvx2(const unsigned char* text, std::size_t length,
                                                                     std::uint64_t stopMask, std::size_t& pos,
                                                                     std::uint64_t& found) const {
    alignas(16) unsigned char tables[6][16] = {};  // per anchor byte: low nibble, high nibble
    for (std::size_t a = 0; a < m_anchors.size(); ++a) {
        const tagANCHOR& an = m_anchors[a];
        const auto bit = static_cast<unsigned char>(1u << (a % 8));
        for (std::size_t k = 0; k < 3; ++k) {
            unsigned char* lo = tables[2 * k];
            unsigned char* hi = tables[2 * k + 1];
            if (k >= an.nBytes) {
                for (int n = 0; n < 16; ++n)
                    lo[n] |= bit, hi[n] |= bit;
                continue;
            }
            lo[an.bytes[k] & 15] |= bit;
            hi[an.bytes[k] >> 4] |= bit;
            if (an.bFold[k]) hi[(an.bytes[k] ^ 0x20) >> 4] |= bit;  // the other case differs in the high nibble
        }
    }
    const __m256i lo0 = BroadcastTable(tables[0]), hi0 = BroadcastTable(tables[1]);
    const __m256i lo1 = BroadcastTable(tables[2]), hi1 = BroadcastTable(tables[3]);
    const __m256i lo2 = BroadcastTable(tables[4]), hi2 = BroadcastTable(tables[5]);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    for (; pos + 34 <= length; pos += 32) {
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + pos));
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + pos + 1));
        const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + pos + 2));
        const __m256i b0 =
            _mm256_and_si256(_mm256_shuffle_epi8(lo0, _mm256_and_si256(v0, nibble)),
                             _mm256_shuffle_epi8(hi0, _mm256_and_si256(_mm256_srli_epi16(v0, 4), nibble)));
        const __m256i b1 =
            _mm256_and_si256(_mm256_shuffle_epi8(lo1, _mm256_and_si256(v1, nibble)),
                             _mm256_shuffle_epi8(hi1, _mm256_and_si256(_mm256_srli_epi16(v1, 4), nibble)));
        const __m256i b2 =
            _mm256_and_si256(_mm256_shuffle_epi8(lo2, _mm256_and_si256(v2, nibble)),
                             _mm256_shuffle_epi8(hi2, _mm256_and_si256(_mm256_srli_epi16(v2, 4), nibble)));
        const __m256i buckets = _mm256_and_si256(b0, _mm256_and_si256(b1, b2));
        auto mask = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(buckets, zero)));
        if (!mask) continue;
        // Only the anchors of the buckets that lit up need a look.
        alignas(32) unsigned char lit[32];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lit), buckets);
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            mask &= mask - 1;
            found = CheckAnchors(text, length, pos + bit, found, lit[bit]);
            if (found & stopMask) return true;
        }
    }
    return false;
}
#endif

bool CLiteralScanner::ScanBlocksSse2(const unsigned char* text, std::size_t length, std::uint64_t stopMask,
                                     std::size_t& pos, std::uint64_t& found) const {
#if defined(__SSE2__)
    // Each anchor byte is compared with the case bit forced on where it is
    // folded; a two-byte anchor's third compare always succeeds.
    const std::size_t n = m_anchors.size();
    __m128i value[kMaxSimdAnchors][3], force[kMaxSimdAnchors][3];
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t k = 0; k < 3; ++k) {
            const bool any = k >= m_anchors[a].nBytes;
            value[a][k] = _mm_set1_epi8(static_cast<char>(any ? 0xFF : m_anchors[a].bytes[k]));
            force[a][k] = _mm_set1_epi8(static_cast<char>(any ? 0xFF : m_anchors[a].bFold[k] ? 0x20 : 0));
        }
    }
    for (; pos + 18 <= length; pos += 16) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos + 1));
        const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos + 2));
        __m128i hits = _mm_setzero_si128();
        for (std::size_t a = 0; a < n; ++a) {
            const __m128i e0 = _mm_cmpeq_epi8(_mm_or_si128(v0, force[a][0]), value[a][0]);
            const __m128i e1 = _mm_cmpeq_epi8(_mm_or_si128(v1, force[a][1]), value[a][1]);
            const __m128i e2 = _mm_cmpeq_epi8(_mm_or_si128(v2, force[a][2]), value[a][2]);
            hits = _mm_or_si128(hits, _mm_and_si128(e0, _mm_and_si128(e1, e2)));
        }
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            mask &= mask - 1;
            found = CheckAnchors(text, length, pos + bit, found);
            if (found & stopMask) return true;
        }
    }
#else
    (void)text, (void)length, (void)stopMask, (void)pos, (void)found;
#endif
    return false;
}

std::uint64_t CLiteralScanner::Scan(const unsigned char* text, std::size_t length, std::uint64_t stopMask) const {
    std::uint64_t found = m_alwaysPresent;
    for (std::size_t i : m_singleBytes) {
        const tagLITERAL& lit = m_literals[i];
        const auto want = static_cast<unsigned char>(lit.strBytes[0]);
        for (std::size_t k = 0; k < length; ++k) {
            if (lit.bCaseless ? FoldAscii(text[k]) == FoldAscii(want) : text[k] == want) {
                found |= std::uint64_t{1} << i;
                break;
            }
        }
    }
    if ((found & stopMask) || m_anchors.empty()) return found;

    std::size_t pos = 0;
#if defined(__x86_64__)
    if (HasAvx2()) {
        if (ScanBlocksAvx2(text, length, stopMask, pos, found)) return found;
    } else
#endif
        if (m_anchors.size() <= kMaxSimdAnchors) {
        if (ScanBlocksSse2(text, length, stopMask, pos, found)) return found;
    }
    // SIMD hits are only candidates; CheckAnchors tests them exactly, and
    // the last few positions of the text one by one.
    for (; pos < length; ++pos) {
        found = CheckAnchors(text, length, pos, found);
        if (found & stopMask) return found;
    }
    return found;
}

std::vector<std::string> RequiredLiteralsOfRegex(const std::string& pattern) {
    std::vector<std::string> runs;
    std::string run;
    auto finish = [&] {
        if (!run.empty()) runs.push_back(run);
        run.clear();
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
            case '|':
            case '(':
            case '[':
                return {};  // a literal could sit in an optional branch
            case '*':
            case '?':
                if (!run.empty()) run.pop_back();  // the atom before may be absent
                finish();
                break;
            case '{': {
                if (!run.empty()) run.pop_back();
                finish();
                const std::size_t close = pattern.find('}', i);
                if (close == std::string::npos) return {};
                i = close;
                break;
            }
            case '+':  // the atom before occurs at least once
            case '.':
            case '^':
            case '$':
            case ')':
            case ']':
            case '}':
                finish();
                break;
            case '\\': {
                if (i + 1 >= pattern.size()) return {};
                const auto next = static_cast<unsigned char>(pattern[i + 1]);
                const bool alnum = (next >= '0' && next <= '9') || IsAsciiLetter(next);
                if (alnum || next >= 0x80) {
                    finish();  // a class, an assertion, a back-reference or a code
                } else {
                    run.push_back(static_cast<char>(next));
                }
                ++i;
                break;
            }
            default:
                run.push_back(c);
                break;
        }
    }
    finish();
    return runs;
}

std::string RequiredLiteralOfRegex(const std::string& pattern) {
    // Any run will do; the one with the rarest anchor scans fastest.
    std::string best;
    int bestScore = 1 << 30;
    for (const std::string& r : RequiredLiteralsOfRegex(pattern)) {
        const int score = r.size() < 2 ? (1 << 29) - static_cast<int>(r.size()) : BestAnchor(r, true).nScore;
        if (score < bestScore) {
            bestScore = score;
            best = r;
        }
    }
    return best;
}
