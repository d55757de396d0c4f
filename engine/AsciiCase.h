// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>

// Turns every byte "a".."z" among the first length bytes into its capital,
// in place, zero bytes and all; every other byte (0x80 and above included)
// stays. The text signatures are stored upper-cased, so this makes them
// match without regard to the case of ASCII letters. Returns buffer.
char* UpperCaseAscii(char* buffer, std::size_t length);
