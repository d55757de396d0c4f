// SPDX-License-Identifier: GPL-2.0-or-later
#include "TrojanContent.h"

#include "AsciiCase.h"
#include "EncodedScript.h"
#include "TrojanKeywords.h"
#include "UnicodeContent.h"

#include <cstring>
#include <string>

bool CheckTrojanContent(char* content, std::size_t length) {
    std::string converted;
    const tagCONTENTTEXT prepared = TextOfContent(content, length, converted);
    if (!prepared.pText) return false;
    char* text = prepared.pText;
    length = prepared.nLength;

    // Pages hidden with the Script Encoder are judged by their decoded
    // text. The directive test sees the text before any upper-casing; the
    // one scan that serves the signatures also says whether the directive
    // can be there at all. A page whose decoding buffers cannot be had is
    // judged as it stands rather than waved through: its plain parts may
    // still give it away.
    const std::size_t textLength = strnlen(text, length);
    const tagKEYWORDSCAN scan = ScanTrojanKeywordsCaseless(text, textLength, EncodedScriptDirectiveLiteral());
    if (scan.bExtraPresent && IsEncodedScript(text, length)) {
        const EncodedScriptVerdict verdict = RunEncodedScriptPass(text, length);
        if (verdict != EncodedScriptVerdict::NoMemory) return verdict == EncodedScriptVerdict::Suspicious;
    }

    UpperCaseAscii(text, length);
    return MatchTrojanKeywordsScanned(text, textLength, scan);
}
