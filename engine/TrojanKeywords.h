// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in web-shell signatures and the matcher that looks for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int KEYWORD_TEXT = 0;   // byte-for-byte substring, stored upper-cased
inline constexpr int KEYWORD_REGEX = 1;  // Perl-syntax pattern, matched without regard to case

struct tagTROJANKEYWORD {
    int nType;
    std::string strKeyword;  // code page 936 bytes
};

// The process-wide signature list, in matching order. Written on the
// user-interface thread before any scan starts, only read during scans.
extern std::vector<tagTROJANKEYWORD> g_arrTrojanKeywords;

// Empties the list, then appends the nine built-in signatures in order.
void BuildTrojanKeywords();

// Empties the list and releases its storage.
void ClearTrojanKeywords();

// True when an entry occurs in text (zero-terminated; the caller has
// upper-cased its ASCII letters). Only the bytes before the first zero
// byte are examined; a null text matches nothing.
bool MatchTrojanKeywords(const char* text);

// The classifier must know whether a page may declare an encoded script
// before it upper-cases the page, which would otherwise cost a second scan
// of every page. ScanTrojanKeywordsCaseless scans the page as read once,
// caseless, for every signature's literals and for one more literal;
// MatchTrojanKeywordsScanned then gives exactly the verdict
// MatchTrojanKeywords would give on the same page after upper-casing.
struct tagKEYWORDSCAN {
    bool bUsable = false;       // false: use MatchTrojanKeywords instead
    bool bExtraPresent = true;  // the extra literal may be present
    std::uint64_t nFound = 0;
};
tagKEYWORDSCAN ScanTrojanKeywordsCaseless(const char* text, std::size_t length, const std::string& extra);
bool MatchTrojanKeywordsScanned(const char* upperText, std::size_t length, const tagKEYWORDSCAN& scan);
