// SPDX-License-Identifier: GPL-2.0-or-later
#include "RegexSearch.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr auto kSyntax = boost::regex::perl | boost::regex::icase;
const auto kMatchFlags = boost::regex_constants::match_extra | boost::regex_constants::match_single_line;

bool SearchRange(const boost::regex& re, const char* first, const char* last) {
    try {
        boost::cmatch results;
        return boost::regex_search(first, last, results, re, kMatchFlags);
    } catch (...) {
        return false;
    }
}

}  // namespace

bool RegexSearch(const char* text, const char* pattern) {
    if (!text || !pattern) return false;
    try {
        const boost::regex re(pattern, pattern + std::strlen(pattern), kSyntax);
        return SearchRange(re, text, text + std::strlen(text));
    } catch (...) {
        return false;
    }
}

// A pattern that fails to compile leaves m_regex empty and builds no prefilter, so every Search
// and SearchKnowingLiteral returns false.
CCompiledRegex::CCompiledRegex(const char* pattern, FirstLiteral first) {
    try {
        m_regex.emplace(pattern, pattern + std::strlen(pattern), kSyntax);
    } catch (...) {
        return;  // never matches, as RegexSearch would have it
    }
    const std::vector<std::string> runs = RequiredLiteralsOfRegex(pattern);
    if (first == FirstLiteral::RarestAnchor) {
        m_strLiteral = RequiredLiteralOfRegex(pattern);
    } else {
        // Strict > keeps the earliest run in pattern order when two runs have the same length.
        for (const std::string& run : runs)
            if (run.size() > m_strLiteral.size()) m_strLiteral = run;
    }
    // With no required literal, Search passes present = true and goes straight to the regex
    // engine.
    if (m_strLiteral.empty()) return;
    m_prefilter.emplace(std::vector<CLiteralScanner::tagLITERAL>{{m_strLiteral, true}});
    std::vector<std::string> others;
    for (const std::string& run : runs)
        if (run.size() >= 2 && run != m_strLiteral) others.push_back(run);
    // stable_sort keeps pattern order among runs of equal length.
    std::stable_sort(others.begin(), others.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& run : others)
        m_otherLiterals.emplace_back(std::vector<CLiteralScanner::tagLITERAL>{{run, true}});
}

bool CCompiledRegex::Search(const char* text, std::size_t length) const {
    if (!m_regex) return false;
    bool present = true;
    // Stop mask 1 ends the scan at the first occurrence of literal 0, so a nonzero result means
    // the literal is present.
    if (m_prefilter) present = m_prefilter->Scan(reinterpret_cast<const unsigned char*>(text), length, 1) != 0;
    return SearchKnowingLiteral(text, length, present);
}

bool CCompiledRegex::SearchKnowingLiteral(const char* text, std::size_t length, bool literalPresent) const {
    if (!m_regex || !literalPresent) return false;
    // Each scanner holds one literal; the first one absent from text ends the search with false.
    for (const CLiteralScanner& other : m_otherLiterals)
        if (!other.Scan(reinterpret_cast<const unsigned char*>(text), length, 1)) return false;
    return SearchRange(*m_regex, text, text + length);
}
