// SPDX-License-Identifier: GPL-2.0-or-later
#include "TrojanContent.h"

#include "AsciiCase.h"
#include "TrojanKeywords.h"
#include "UnicodeContent.h"

#include <string>

bool CheckTrojanContent(char* content, std::size_t length) {
    std::string converted;
    char* text = content;
    switch (ConvertUnicodeContent(content, length, converted)) {
        case UnicodeConversion::Failed:
            return false;
        case UnicodeConversion::Converted:
            text = converted.data();
            length = converted.size();
            break;
        case UnicodeConversion::NotConverted:
            break;
    }

    // Pages hidden with the Script Encoder are judged by their decoded
    // text; that pass plugs in here, before any upper-casing.

    UpperCaseAscii(text, length);
    return MatchTrojanKeywords(text);
}
