// SPDX-License-Identifier: GPL-2.0-or-later
#include "TrojanContent.h"

#include "AsciiCase.h"
#include "EncodedScript.h"
#include "TrojanKeywords.h"
#include "UnicodeContent.h"

#include <string>

bool CheckTrojanContent(char* content, std::size_t length) {
    std::string converted;
    const tagCONTENTTEXT prepared = TextOfContent(content, length, converted);
    if (!prepared.pText) return false;
    char* text = prepared.pText;
    length = prepared.nLength;

    // Pages hidden with the Script Encoder are judged by their decoded
    // text. The directive test sees the text before any upper-casing. A
    // page whose decoding buffers cannot be had is judged as it stands
    // rather than waved through: its plain parts may still give it away.
    if (IsEncodedScript(text, length)) {
        const EncodedScriptVerdict verdict = RunEncodedScriptPass(text, length);
        if (verdict != EncodedScriptVerdict::NoMemory) return verdict == EncodedScriptVerdict::Suspicious;
    }

    UpperCaseAscii(text, length);
    return MatchTrojanKeywords(text);
}
