// SPDX-License-Identifier: GPL-2.0-or-later
#include "AsciiCase.h"

char* UpperCaseAscii(char* buffer, std::size_t length) {
    auto* p = reinterpret_cast<unsigned char*>(buffer);
    // Branch-free so the compiler vectorises it: this runs over every byte
    // of every file.
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = p[i];
        p[i] = static_cast<unsigned char>(c - (static_cast<unsigned char>(c - 'a') < 26u ? 32 : 0));
    }
    return buffer;
}
