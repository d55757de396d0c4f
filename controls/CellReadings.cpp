// SPDX-License-Identifier: GPL-2.0-or-later
#include "CellReadings.h"

#include "OleDate.h"
#include "RawText.h"

#include <charconv>
#include <cmath>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Uses only <, so any ordered type reduces to -1, 0 or 1, including the magnitude of string
// compare below.
template <typename T>
int Sign(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

}  // namespace

bool ReadHexCell(const std::string& text, std::uint32_t* pValue) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // "0x" counts as a prefix only when a hex digit follows; else the "0"
    // is the number and the "x" is left over.
    if (i + 2 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && HexDigit(text[i + 2]) >= 0)
        i += 2;
    const std::size_t digitsStart = i;
    std::uint64_t value = 0;
    bool overflow = false;
    // The value is clamped at each step, so value * 16 never exceeds 64 bits however many digits
    // follow; overflow stays set once reached.
    for (; i < n && HexDigit(text[i]) >= 0; ++i) {
        value = value * 16 + static_cast<std::uint64_t>(HexDigit(text[i]));
        if (value > 0xFFFFFFFFull) {
            overflow = true;
            value = 0xFFFFFFFFull;
        }
    }
    // No digits, or anything left over including trailing blanks, rejects the cell; e.g. "12 " and
    // "-" both fail.
    if (i == digitsStart || i != n) return false;
    std::uint32_t result = static_cast<std::uint32_t>(value);
    // Overflow wins over the sign: "-1FFFFFFFF" reads as 0xFFFFFFFF, while "-1" becomes 0 - 1 =
    // 0xFFFFFFFF by wraparound.
    if (overflow) result = 0xFFFFFFFFu;
    else if (negative) result = 0u - result;
    *pValue = result;
    return true;
}

bool ReadDecimalCell(const std::string& text, double* pValue) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    std::string number;
    // A plus is dropped because from_chars does not accept a leading '+'.
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number.push_back('-');
        ++i;
    }
    std::size_t digits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++digits) number.push_back(text[i]);
    if (i < n && text[i] == '.') {
        number.push_back('.');
        for (++i; i < n && IsDigit(text[i]); ++i, ++digits) number.push_back(text[i]);
    }
    // Digits before and after the point count together, so ".5" passes and "." alone fails.
    if (digits == 0) return false;
    // The exponent letter is rewritten as "e" for from_chars; without exponent digits, as in "1e",
    // nothing is consumed and the leftover letter fails the end check.
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
        const std::size_t expDigits = j;
        for (; j < n && IsDigit(text[j]); ++j) exponent.push_back(text[j]);
        if (j > expDigits) {
            number += exponent;
            i = j;
        }
    }
    // Only the end of text or one final "%" may follow, so "5%" reads as 5 and "5%%" fails.
    if (!(i == n || (i + 1 == n && text[i] == '%'))) return false;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // strtod saturates; keep the order of huge and tiny numbers.
        const bool tiny = number.find("e-") != std::string::npos;
        value = tiny ? 0.0 : HUGE_VAL;
        if (number[0] == '-') value = -value;
    } else if (result.ec != std::errc()) {
        return false;
    }
    *pValue = value;
    return true;
}

int CompareCellTexts(const std::string& a, const std::string& b, const QLocale& locale) {
    // An empty a never reads as a number and an empty b fails the b side, so either leads on to
    // the date and byte readings.
    if (!a.empty()) {
        std::uint32_t hexA = 0, hexB = 0;
        // Hex is tried first, so plain digit strings compare as hex: "10" and "9" give 0x10 > 0x9.
        if (ReadHexCell(a, &hexA) && !b.empty() && ReadHexCell(b, &hexB)) return Sign(hexA, hexB);
        double decA = 0, decB = 0;
        if (ReadDecimalCell(a, &decA) && !b.empty() && ReadDecimalCell(b, &decB)) return Sign(decA, decB);
    }
    double dateA = 0, dateB = 0;
    // Both cells must read as dates; if either does not, the pair falls through to the byte
    // comparison.
    if (ParseOleDate(DecodeRawText(a), locale, &dateA) && ParseOleDate(DecodeRawText(b), locale, &dateB))
        return Sign(ToContinuousDate(dateA), ToContinuousDate(dateB));
    // Byte order is the order of code page 936 characters (lead byte * 256
    // + trail byte) and of UTF-8 code points alike.
    return Sign(a.compare(b), 0);
}
