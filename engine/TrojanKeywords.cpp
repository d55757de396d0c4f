// SPDX-License-Identifier: GPL-2.0-or-later
#include "TrojanKeywords.h"

#include "CodePage936.h"
#include "LiteralScanner.h"
#include "RegexSearch.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

std::vector<tagTROJANKEYWORD> g_arrTrojanKeywords;

namespace {

// "※" is written as its code page 936 bytes: signatures are matched
// against GBK pages, never against UTF-8.
#define TORVANE_REFERENCE_MARK "\xA1\xF9"

const tagTROJANKEYWORD kBuiltIn[] = {
    {KEYWORD_TEXT, "WScript.Shell"},
    {KEYWORD_TEXT, "execute(Session"},
    {KEYWORD_TEXT, "ToEncode(ToCase(\"" TORVANE_REFERENCE_MARK "98" TORVANE_REFERENCE_MARK "117"},
    {KEYWORD_REGEX, R"(eval\s+request\()"},
    {KEYWORD_TEXT, "Replace(Replace(StrReverse("},
    // One pattern each: a quote, any one character, two or more blanks and
    // a quote inside the request call.
    {KEYWORD_REGEX, R"(<%execute\s+request\(". + "\)%>)"},
    {KEYWORD_REGEX, R"(<%ExecuteGlobal\s+request\(". + "\)%>)"},
    {KEYWORD_REGEX, R"(<%execute\s+\(request\(". + "\)\)%>)"},
    {KEYWORD_TEXT, "Set F=U.UA(\"LocalFile\")"},
};

#undef TORVANE_REFERENCE_MARK

// Upper-cases single-byte letters and leaves both bytes of every GBK
// double-byte character as they are.
void UpperCaseCodePage936(std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (IsLeadByte936(c) && i + 1 < s.size()) {
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            s[i] = static_cast<char>(c - 32);
        }
    }
}

// The list compiled for matching: one literal scan over the text finds
// every text signature and the literal each regex needs; a regex runs
// only where its literal occurs. The verdict is the same as trying the
// entries one by one.
class CMatchPlan {
public:
    explicit CMatchPlan(const std::vector<tagTROJANKEYWORD>& entries) : m_entries(entries) {
        std::vector<CLiteralScanner::tagLITERAL> literals;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const tagTROJANKEYWORD& e = m_entries[i];
            if (e.nType == KEYWORD_TEXT) {
                m_textMask |= Bit(literals.size());
                m_literalOf.push_back(static_cast<int>(literals.size()));
                // A substring search stops at the keyword's zero byte.
                literals.push_back({std::string(e.strKeyword.c_str()), false});
                m_regexes.emplace_back(nullptr);
            } else if (e.nType == KEYWORD_REGEX) {
                auto re =
                    std::make_unique<CCompiledRegex>(e.strKeyword.c_str(), CCompiledRegex::FirstLiteral::RarestAnchor);
                if (re->RequiredLiteral().empty()) {
                    m_literalOf.push_back(-1);
                } else {
                    m_literalOf.push_back(static_cast<int>(literals.size()));
                    literals.push_back({re->RequiredLiteral(), true});
                }
                m_regexes.push_back(std::move(re));
            } else {
                m_literalOf.push_back(-1);
                m_regexes.emplace_back(nullptr);
            }
        }
        m_bUsable = literals.size() <= 64;
        m_literals = literals;
        m_scanner = std::make_unique<CLiteralScanner>(std::move(literals));
    }

    bool IsFor(const std::vector<tagTROJANKEYWORD>& entries) const {
        if (entries.size() != m_entries.size()) return false;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].nType != m_entries[i].nType || entries[i].strKeyword != m_entries[i].strKeyword)
                return false;
        return m_bUsable;
    }

    bool Match(const char* text, std::size_t length) const {
        return Verdict(text, length, m_scanner->Scan(reinterpret_cast<const unsigned char*>(text), length, m_textMask));
    }

    // The same scan over the text before upper-casing, caseless, with one
    // more literal. A text keyword (upper-case letters, other bytes as
    // they are) occurs in the upper-cased text exactly where it occurs
    // caseless in the text as read, and upper-casing changes no caseless
    // match, so the found bits are those Match would see. The extra
    // literal's bit comes last.
    tagKEYWORDSCAN ScanCaseless(const char* text, std::size_t length, const std::string& extra) const {
        std::call_once(m_foldedOnce, [&] {
            std::vector<CLiteralScanner::tagLITERAL> folded = m_literals;
            for (CLiteralScanner::tagLITERAL& lit : folded) {
                if (lit.bCaseless) continue;
                // A small letter in a text keyword never matches upper-cased
                // text, but would match caseless: no shortcut then.
                for (const char c : lit.strBytes)
                    if (c >= 'a' && c <= 'z') return;
                lit.bCaseless = true;
            }
            if (folded.size() >= 64) return;
            m_strFoldedExtra = extra;
            folded.push_back({extra, true});
            m_folded = std::make_unique<CLiteralScanner>(std::move(folded));
        });
        tagKEYWORDSCAN scan;
        if (!m_folded || extra != m_strFoldedExtra) return scan;
        scan.bUsable = true;
        scan.nFound = m_folded->Scan(reinterpret_cast<const unsigned char*>(text), length, m_textMask);
        // A scan that stopped at a text signature did not look for the rest.
        scan.bExtraPresent = (scan.nFound & m_textMask) || (scan.nFound & Bit(m_literals.size()));
        return scan;
    }

    bool Verdict(const char* text, std::size_t length, std::uint64_t found) const {
        if (found & m_textMask) return true;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (!m_regexes[i] || m_entries[i].nType != KEYWORD_REGEX) continue;
            const bool present = m_literalOf[i] < 0 || (found & Bit(static_cast<std::size_t>(m_literalOf[i])));
            if (m_regexes[i]->SearchKnowingLiteral(text, length, present)) return true;
        }
        return false;
    }

private:
    static std::uint64_t Bit(std::size_t i) { return std::uint64_t{1} << i; }

    std::vector<tagTROJANKEYWORD> m_entries;
    std::vector<std::unique_ptr<CCompiledRegex>> m_regexes;
    std::vector<int> m_literalOf;
    std::vector<CLiteralScanner::tagLITERAL> m_literals;
    std::unique_ptr<CLiteralScanner> m_scanner;
    mutable std::once_flag m_foldedOnce;
    mutable std::unique_ptr<CLiteralScanner> m_folded;
    mutable std::string m_strFoldedExtra;
    std::uint64_t m_textMask = 0;
    bool m_bUsable = true;
};

std::unique_ptr<CMatchPlan> g_plan;

// The list's own algorithm, entry by entry; used when the list was
// changed behind the plan's back.
bool MatchEntryByEntry(const char* text) {
    for (const tagTROJANKEYWORD& e : g_arrTrojanKeywords) {
        if (e.nType == KEYWORD_TEXT) {
            if (std::strstr(text, e.strKeyword.c_str())) return true;
        } else if (e.nType == KEYWORD_REGEX) {
            if (RegexSearch(text, e.strKeyword.c_str())) return true;
        }
    }
    return false;
}

}  // namespace

void ClearTrojanKeywords() {
    std::vector<tagTROJANKEYWORD>().swap(g_arrTrojanKeywords);
    g_plan.reset();
}

void BuildTrojanKeywords() {
    ClearTrojanKeywords();
    for (const tagTROJANKEYWORD& builtIn : kBuiltIn) {
        tagTROJANKEYWORD entry = builtIn;
        if (entry.nType == KEYWORD_TEXT) UpperCaseCodePage936(entry.strKeyword);
        g_arrTrojanKeywords.push_back(entry);
    }
    g_plan = std::make_unique<CMatchPlan>(g_arrTrojanKeywords);
}

bool MatchTrojanKeywords(const char* text) {
    if (!text || g_arrTrojanKeywords.empty()) return false;
    if (g_plan && g_plan->IsFor(g_arrTrojanKeywords)) return g_plan->Match(text, std::strlen(text));
    return MatchEntryByEntry(text);
}

tagKEYWORDSCAN ScanTrojanKeywordsCaseless(const char* text, std::size_t length, const std::string& extra) {
    if (!text || !g_plan || !g_plan->IsFor(g_arrTrojanKeywords)) return {};
    return g_plan->ScanCaseless(text, length, extra);
}

bool MatchTrojanKeywordsScanned(const char* upperText, std::size_t length, const tagKEYWORDSCAN& scan) {
    if (!scan.bUsable || !g_plan || !g_plan->IsFor(g_arrTrojanKeywords)) return MatchTrojanKeywords(upperText);
    return g_plan->Verdict(upperText, length, scan.nFound);
}
