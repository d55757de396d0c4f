// SPDX-License-Identifier: GPL-2.0-or-later
// UTF-16 pages with a byte-order mark are turned into code page 936 text
// before matching, since the signatures are 8-bit text.
#pragma once

#include <cstddef>
#include <string>

enum class UnicodeConversion {
    NotConverted,  // no UTF-16LE byte-order mark: use the content as it is
    Converted,     // text holds the converted bytes followed by one zero byte
    Failed,        // conversion impossible: the file is judged clean
};

// content holds length bytes. When it starts with 0xFF 0xFE, the UTF-16LE
// units after the mark, up to the first zero unit, are converted; an odd
// last byte forms a unit whose high byte is 0. On Converted, text.size()
// is the new length, its final zero byte included.
UnicodeConversion ConvertUnicodeContent(const char* content, std::size_t length, std::string& text);

// The text the signatures are judged by: the content as it stands, or its
// conversion (kept in converted) when it starts with the UTF-16LE mark.
struct tagCONTENTTEXT {
    char* pText;  // null when the conversion failed
    std::size_t nLength;
};
tagCONTENTTEXT TextOfContent(char* content, std::size_t length, std::string& converted);
