// SPDX-License-Identifier: GPL-2.0-or-later
// A small Script Encoder for tests and benchmarks: turns plain script text
// into one "#@~^ ... ^#~@" block, so tests can make encoded pages with any
// decoded text they need.
#pragma once

#include "ScriptDecoder.h"
#include "ScriptEncoderTables.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace test_encoder {

// A length or checksum field: base64 of the value's four little-endian
// bytes, "==" padding included (8 characters).
inline std::string Field(std::uint32_t value) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                               static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    std::string s;
    s += alphabet[b[0] >> 2];
    s += alphabet[((b[0] & 3) << 4) | (b[1] >> 4)];
    s += alphabet[((b[1] & 15) << 2) | (b[2] >> 6)];
    s += alphabet[b[2] & 63];
    s += alphabet[b[3] >> 2];
    s += alphabet[(b[3] & 3) << 4];
    return s + "==";
}

// Wraps an already encoded body in a block with the given fields.
inline std::string Block(std::string_view body, std::uint32_t count, std::uint32_t checksum) {
    return "#@~^" + Field(count) + std::string(body) + Field(checksum) + "^#~@";
}

// Encodes plain into one block. CR, LF, "<", ">" and "@" travel as escape
// pairs; TAB and 0x20..0x7F go through the tables; other control bytes
// pass unchanged. Bytes of 0x80 and above are copied raw and counted as
// the decoder counts them under codePage (0: UTF-8 characters; a
// double-byte code page: the lead byte counts and its trail byte is
// copied raw with it; otherwise one each).
inline std::string EncodeBlock(std::string_view plain, unsigned int codePage = 0) {
    using namespace script_encoder;
    std::string body;
    std::uint32_t count = 0, position = 0, sum = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(plain[i]);
        char escape = 0;
        switch (c) {
        case '\r': escape = '#'; break;
        case '\n': escape = '&'; break;
        case '<': escape = '!'; break;
        case '>': escape = '*'; break;
        case '@': escape = '$'; break;
        default: break;
        }
        if (escape) {
            body += '@';
            body += escape;
            count += 2;
            ++position;
            sum += c;
        } else if (c == 9 || (c >= 0x20 && c < 0x80)) {
            body += static_cast<char>(kRawTriplets[c == 9 ? 0 : c - 31][kPattern[position % 64]]);
            ++count;
            ++position;
            sum += c;
        } else if (c < 0x20) {
            body += static_cast<char>(c);
            ++count;
            ++position;
            sum += c;
        } else {
            body += static_cast<char>(c);
            if (codePage == 0) {
                if ((c & 0xC0) != 0x80) ++count;
            } else {
                ++count;
                if (IsDecoderLeadByte(codePage, c) && i + 1 < plain.size()) body += plain[++i];
            }
        }
    }
    return Block(body, count, sum);
}

// A classic ASP page that declares the encoded language and holds plain
// as one encoded script block.
inline std::string EncodedPage(std::string_view plain, unsigned int codePage = 0) {
    return "<%@ LANGUAGE = VBScript.Encode %>\r\n<html><body>\r\n<%" + EncodeBlock(plain, codePage) +
           "%>\r\n</body></html>\r\n";
}

}  // namespace test_encoder
