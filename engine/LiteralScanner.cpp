// SPDX-License-Identifier: GPL-2.0-or-later
#include "LiteralScanner.h"

#include <cstring>
#include <utility>

#if defined(__SSE2__)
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
        std::size_t best = 0;
        int bestScore = 1 << 30;
        for (std::size_t k = 0; k + 1 < s.size(); ++k) {
            const auto a = static_cast<unsigned char>(s[k]);
            const auto b = static_cast<unsigned char>(s[k + 1]);
            const int score = Commonness(a, fold) + Commonness(b, fold);
            if (score < bestScore) {
                bestScore = score;
                best = k;
            }
        }
        const auto a = static_cast<unsigned char>(s[best]);
        const auto b = static_cast<unsigned char>(s[best + 1]);
        tagANCHOR anchor{fold ? FoldAscii(a) : a, fold ? FoldAscii(b) : b, fold && IsAsciiLetter(a),
                         fold && IsAsciiLetter(b)};
        std::size_t slot = 0;
        while (slot < m_anchors.size() &&
               !(m_anchors[slot].first == anchor.first && m_anchors[slot].second == anchor.second &&
                 m_anchors[slot].bFoldFirst == anchor.bFoldFirst &&
                 m_anchors[slot].bFoldSecond == anchor.bFoldSecond))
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
#if defined(__SSE2__)
    // Anchors are checked 16 positions at a time; the block reads one byte
    // past its last position, which stays inside the text.
    const __m128i caseBit = _mm_set1_epi8(0x20);
    while (pos + 17 <= length) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos + 1));
        const __m128i f0 = _mm_or_si128(v0, caseBit);
        const __m128i f1 = _mm_or_si128(v1, caseBit);
        __m128i hits = _mm_setzero_si128();
        for (const tagANCHOR& an : m_anchors) {
            const __m128i e0 = _mm_cmpeq_epi8(an.bFoldFirst ? f0 : v0, _mm_set1_epi8(static_cast<char>(an.first)));
            const __m128i e1 = _mm_cmpeq_epi8(an.bFoldSecond ? f1 : v1, _mm_set1_epi8(static_cast<char>(an.second)));
            hits = _mm_or_si128(hits, _mm_and_si128(e0, e1));
        }
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            mask &= mask - 1;
            found = CheckAnchors(text, length, pos + bit, found);
            if (found & stopMask) return found;
        }
        pos += 16;
    }
#endif
    // (x | 0x20) also maps a few non-letters onto letters, so the SIMD
    // hits are only candidates; CheckAnchors re-tests them exactly.
    for (; pos + 1 < length; ++pos) {
        found = CheckAnchors(text, length, pos, found);
        if (found & stopMask) return found;
    }
    return found;
}

std::string RequiredLiteralOfRegex(const std::string& pattern) {
    std::string best, run;
    auto finish = [&] {
        if (run.size() > best.size()) best = run;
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
    return best;
}
