// SPDX-License-Identifier: GPL-2.0-or-later
// Code page 936 (GBK) text services: conversion from UTF-16 and the
// double-byte lead-byte test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Converts UTF-16 code units (host order) to GBK bytes, appended to out.
// A character GBK lacks, or a lone surrogate, becomes one "?", as the
// Windows default character does. Returns false only when the converter
// itself is unavailable.
bool ConvertUtf16ToCodePage936(const std::uint16_t* units, std::size_t count, std::string& out);

// Converts GBK bytes to UTF-8, appended to out. A byte sequence that is
// not GBK becomes U+FFFD, so the result is always valid UTF-8. Returns false
// only when the converter itself is unavailable.
bool ConvertCodePage936ToUtf8(const char* bytes, std::size_t count, std::string& out);

// True for the first byte of a two-byte GBK character.
inline bool IsLeadByte936(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
