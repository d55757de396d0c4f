// SPDX-License-Identifier: GPL-2.0-or-later
// The one place where the engine uses the regular-expression library:
// Perl syntax, letters without regard to case, "." matching line breaks.
// Every library exception (a pattern that does not compile, a search over
// the library's complexity or memory limits) counts as "no match".
#pragma once

#include "LiteralScanner.h"

#include <boost/regex.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// True when pattern matches anywhere in text. Both are zero-terminated;
// only the bytes before each one's first zero byte count. Compiles the
// pattern on every call.
bool RegexSearch(const char* text, const char* pattern);

// A pattern compiled once, with the same syntax, flags and failure rule as
// RegexSearch, for callers that search with it file after file. A caseless
// prefilter on a literal that every match must contain spares the regex
// engine most texts; the verdicts are those of RegexSearch.
class CCompiledRegex {
public:
    // Which required run the prefilter looks for first: the longest, which
    // is the least likely to stand in a page at all (a regex searched on
    // its own, such as the encoded-page directive), or the one with the
    // rarest anchor, which costs least inside a scan for several literals
    // at once (the signature list).
    enum class FirstLiteral { Longest, RarestAnchor };

    // pattern counts up to its first zero byte, as in RegexSearch.
    explicit CCompiledRegex(const char* pattern, FirstLiteral first = FirstLiteral::Longest);

    // Searches text[0, length); the caller has already stopped length at
    // the text's first zero byte.
    bool Search(const char* text, std::size_t length) const;

    // Same, but the caller has already scanned for RequiredLiteral() and
    // tells whether it was present.
    bool SearchKnowingLiteral(const char* text, std::size_t length, bool literalPresent) const;

    const std::string& RequiredLiteral() const { return m_strLiteral; }

private:
    std::optional<boost::regex> m_regex;  // empty when the pattern does not compile
    std::string m_strLiteral;
    std::optional<CLiteralScanner> m_prefilter;
    // The pattern's other required runs of two bytes or more, longest
    // first: all must be present too before the regex engine is asked, or
    // a run as common in pages as LANGUAGE or request( would let it run on
    // most of them. The first one missing ends the check.
    std::vector<CLiteralScanner> m_otherLiterals;
};
