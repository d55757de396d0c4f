// SPDX-License-Identifier: GPL-2.0-or-later
#include "UnicodeContent.h"

#include "CodePage936.h"

#include <cstdint>
#include <new>
#include <vector>

UnicodeConversion ConvertUnicodeContent(const char* content, std::size_t length, std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(content);
    if (length < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) return UnicodeConversion::NotConverted;

    try {
        std::vector<std::uint16_t> units;
        // Each unit after the two-byte mark takes two bytes and an odd last byte takes one, so
        // (length - 1) / 2 is the exact count before any early stop: length 7 gives units at 2, 4
        // and 6, and 6 / 2 = 3.
        units.reserve((length - 1) / 2);
        for (std::size_t i = 2; i < length; i += 2) {
            const std::uint16_t hi = i + 1 < length ? bytes[i + 1] : 0;
            const auto unit = static_cast<std::uint16_t>(bytes[i] | (hi << 8));
            // A zero unit ends the text, so nothing after it is converted or matched.
            if (unit == 0) break;
            units.push_back(unit);
        }
        text.clear();
        if (!ConvertUtf16ToCodePage936(units.data(), units.size(), text)) return UnicodeConversion::Failed;
        text.push_back('\0');
        return UnicodeConversion::Converted;
    } catch (const std::bad_alloc&) {
        return UnicodeConversion::Failed;
    }
}

tagCONTENTTEXT TextOfContent(char* content, std::size_t length, std::string& converted) {
    switch (ConvertUnicodeContent(content, length, converted)) {
        case UnicodeConversion::Failed:
            return {nullptr, 0};
        case UnicodeConversion::Converted:
            // The pointer aims into converted, so that string must outlive every use of the text.
            return {converted.data(), converted.size()};
        case UnicodeConversion::NotConverted:
            break;
    }
    return {content, length};
}
