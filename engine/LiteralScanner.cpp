// SPDX-License-Identifier: GPL-2.0-or-later
#include "LiteralScanner.h"

#include "CommonPagePairs.h"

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
int PairCommonness(unsigned char a, unsigned char b) {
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

// The rarest pair of a literal: its offset and how common it is.
std::pair<std::size_t, int> BestAnchor(const std::string& s, bool fold) {
    std::size_t best = 0;
    int bestScore = 1 << 30;
    for (std::size_t k = 0; k + 1 < s.size(); ++k) {
        const auto a = static_cast<unsigned char>(s[k]);
        const auto b = static_cast<unsigned char>(s[k + 1]);
        const int score = PairCommonness(a, b) * 100 + Commonness(a, fold) + Commonness(b, fold);
        if (score < bestScore) {
            bestScore = score;
            best = k;
        }
    }
    return {best, bestScore};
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
        const std::size_t best = BestAnchor(s, fold).first;
        const auto a = static_cast<unsigned char>(s[best]);
        const auto b = static_cast<unsigned char>(s[best + 1]);
        tagANCHOR anchor{fold ? FoldAscii(a) : a, fold ? FoldAscii(b) : b, fold && IsAsciiLetter(a),
                         fold && IsAsciiLetter(b)};
        std::size_t slot = 0;
        while (slot < m_anchors.size() &&
               !(m_anchors[slot].first == anchor.first && m_anchors[slot].second == anchor.second &&
                 m_anchors[slot].bFoldFirst == anchor.bFoldFirst && m_anchors[slot].bFoldSecond == anchor.bFoldSecond))
            ++slot;
        if (slot == m_anchors.size()) {
            m_anchors.push_back(anchor);
            m_places.emplace_back();
        }
        m_places[slot].push_back({i, best});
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
                                            std::uint64_t found) const {
    const unsigned char c0 = text[pos];
    const unsigned char c1 = text[pos + 1];
    for (std::size_t a = 0; a < m_anchors.size(); ++a) {
        const tagANCHOR& an = m_anchors[a];
        if ((an.bFoldFirst ? FoldAscii(c0) : c0) != an.first) continue;
        if ((an.bFoldSecond ? FoldAscii(c1) : c1) != an.second) continue;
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

// Every anchor gets a bucket bit (eight buckets, shared when there are
// more anchors). Four 16-entry nibble tables give, for each byte, the
// buckets whose first or second anchor byte could be that byte; a
// position whose byte and next byte share a bucket is a candidate, which
// CheckAnchors then tests exactly. Blocks read one byte past their last
// position, which stays inside the text.
__attribute__((target("avx2"))) bool CLiteralScanner::ScanBlocksAvx2(const unsigned char* text, std::size_t length,
                                                                     std::uint64_t stopMask, std::size_t& pos,
                                                                     std::uint64_t& found) const {
    alignas(16) unsigned char tables[4][16] = {};  // first lo, first hi, second lo, second hi
    auto mark = [&](int table, unsigned char c, bool fold, unsigned char bit) {
        tables[table][c & 15] |= bit;
        tables[table + 1][c >> 4] |= bit;
        if (fold) tables[table + 1][(c ^ 0x20) >> 4] |= bit;  // the other case differs in the high nibble
    };
    for (std::size_t a = 0; a < m_anchors.size(); ++a) {
        const auto bit = static_cast<unsigned char>(1u << (a % 8));
        mark(0, m_anchors[a].first, m_anchors[a].bFoldFirst, bit);
        mark(2, m_anchors[a].second, m_anchors[a].bFoldSecond, bit);
    }
    __m256i lookup[4];
    for (int t = 0; t < 4; ++t)
        lookup[t] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables[t])));
    const __m256i firstLo = lookup[0], firstHi = lookup[1], secondLo = lookup[2], secondHi = lookup[3];
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    for (; pos + 33 <= length; pos += 32) {
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + pos));
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + pos + 1));
        const __m256i b0 =
            _mm256_and_si256(_mm256_shuffle_epi8(firstLo, _mm256_and_si256(v0, nibble)),
                             _mm256_shuffle_epi8(firstHi, _mm256_and_si256(_mm256_srli_epi16(v0, 4), nibble)));
        const __m256i b1 =
            _mm256_and_si256(_mm256_shuffle_epi8(secondLo, _mm256_and_si256(v1, nibble)),
                             _mm256_shuffle_epi8(secondHi, _mm256_and_si256(_mm256_srli_epi16(v1, 4), nibble)));
        auto mask =
            ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(b0, b1), zero)));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            mask &= mask - 1;
            found = CheckAnchors(text, length, pos + bit, found);
            if (found & stopMask) return true;
        }
    }
    return false;
}
#endif

bool CLiteralScanner::ScanBlocksSse2(const unsigned char* text, std::size_t length, std::uint64_t stopMask,
                                     std::size_t& pos, std::uint64_t& found) const {
#if defined(__SSE2__)
    const std::size_t n = m_anchors.size();
    __m128i first[kMaxSimdAnchors], second[kMaxSimdAnchors], foldFirst[kMaxSimdAnchors], foldSecond[kMaxSimdAnchors];
    for (std::size_t a = 0; a < n; ++a) {
        first[a] = _mm_set1_epi8(static_cast<char>(m_anchors[a].first));
        second[a] = _mm_set1_epi8(static_cast<char>(m_anchors[a].second));
        foldFirst[a] = _mm_set1_epi8(m_anchors[a].bFoldFirst ? 0x20 : 0);
        foldSecond[a] = _mm_set1_epi8(m_anchors[a].bFoldSecond ? 0x20 : 0);
    }
    for (; pos + 17 <= length; pos += 16) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos + 1));
        __m128i hits = _mm_setzero_si128();
        for (std::size_t a = 0; a < n; ++a) {
            const __m128i e0 = _mm_cmpeq_epi8(_mm_or_si128(v0, foldFirst[a]), first[a]);
            const __m128i e1 = _mm_cmpeq_epi8(_mm_or_si128(v1, foldSecond[a]), second[a]);
            hits = _mm_or_si128(hits, _mm_and_si128(e0, e1));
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
    if ((found & stopMask) || m_anchors.empty() || length < 2) return found;

    std::size_t pos = 0;
#if defined(__x86_64__)
    if (HasAvx2()) {
        if (ScanBlocksAvx2(text, length, stopMask, pos, found)) return found;
    } else
#endif
        if (m_anchors.size() <= kMaxSimdAnchors) {
        if (ScanBlocksSse2(text, length, stopMask, pos, found)) return found;
    }
    // (x | 0x20) also maps a few non-letters onto letters, so the SIMD
    // hits are only candidates; CheckAnchors re-tests them exactly.
    for (; pos + 1 < length; ++pos) {
        found = CheckAnchors(text, length, pos, found);
        if (found & stopMask) return found;
    }
    return found;
}

std::string RequiredLiteralOfRegex(const std::string& pattern) {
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
                return {};  // the literal could sit in an optional branch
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
    // Any run will do; the one with the rarest anchor makes the scan fastest.
    std::string best;
    int bestScore = 1 << 30;
    for (const std::string& r : runs) {
        const int score = r.size() < 2 ? (1 << 29) - static_cast<int>(r.size()) : BestAnchor(r, true).second;
        if (score < bestScore) {
            bestScore = score;
            best = r;
        }
    }
    return best;
}
