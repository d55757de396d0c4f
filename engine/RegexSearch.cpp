// SPDX-License-Identifier: GPL-2.0-or-later
#include "RegexSearch.h"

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

CCompiledRegex::CCompiledRegex(const char* pattern) {
    try {
        m_regex.emplace(pattern, pattern + std::strlen(pattern), kSyntax);
    } catch (...) {
        return;  // never matches, as RegexSearch would have it
    }
    m_strLiteral = RequiredLiteralOfRegex(pattern);
    if (!m_strLiteral.empty()) m_prefilter.emplace(std::vector<CLiteralScanner::tagLITERAL>{{m_strLiteral, true}});
}

bool CCompiledRegex::Search(const char* text, std::size_t length) const {
    if (!m_regex) return false;
    bool present = true;
    if (m_prefilter) present = m_prefilter->Scan(reinterpret_cast<const unsigned char*>(text), length, 1) != 0;
    return SearchKnowingLiteral(text, length, present);
}

bool CCompiledRegex::SearchKnowingLiteral(const char* text, std::size_t length, bool literalPresent) const {
    if (!m_regex || !literalPresent) return false;
    return SearchRange(*m_regex, text, text + length);
}
