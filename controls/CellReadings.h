// SPDX-License-Identifier: GPL-2.0-or-later
// How the list compares two cells when sorting: as hexadecimal numbers when
// both cells are wholly hexadecimal, else as decimal numbers (a trailing "%"
// allowed), else as dates, else as text. Only the sign of a result counts.
#pragma once

#include <QLocale>
#include <cstdint>
#include <string>

// The whole of text as an unsigned 32-bit hexadecimal number, as strtoul
// base 16 reads it: blanks, a sign, an optional "0x", digits; beyond 32 bits
// it reads as 0xFFFFFFFF; a minus negates modulo 2^32.
bool ReadHexCell(const std::string& text, std::uint32_t* pValue);

// text as a decimal number (blanks, sign, digits with an optional point,
// an exponent introduced by e, E, d or D) followed by nothing or exactly
// one "%".
bool ReadDecimalCell(const std::string& text, double* pValue);

// -1, 0 or 1 as cell a goes before, with or after cell b in ascending
// order. Cells are raw bytes; the date reading sees their decoded text.
int CompareCellTexts(const std::string& a, const std::string& b, const QLocale& locale = QLocale());
