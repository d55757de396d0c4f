// SPDX-License-Identifier: GPL-2.0-or-later
// Decoder for the Microsoft Script Encoder format ("#@~^ ... ^#~@" blocks).
//
// The input is attacker-written, so the decoder is a byte-at-a-time state
// machine that only ever moves forward: one pass, constant work per byte,
// no allocation, and every read and write inside the two buffers it is
// given, whatever the length and checksum fields claim.
#pragma once

#include <cstdint>

inline constexpr int DECODE_INVALID_ARGS = 0;  // null buffer or length <= 0; nothing written
inline constexpr int DECODE_OK = 1;            // every block decoded and checksummed cleanly
inline constexpr int DECODE_BAD_BLOCK = 10;    // a checksum failed or the input ended in counted text

// Decodes every block of input[0, length) into output and copies the bytes
// around the blocks unchanged. output needs length + 1 bytes: the decoded
// text is never longer than the input, and output[length] is set to 0 at
// the end. Bytes between the end of the decoded text and output[length]
// are left as the caller gave them, so a zero-filled output ends its text
// at the first zero byte (a decoded text can hold zero bytes itself).
//
// codePage chooses how bytes of 0x80 and above inside encoded text count
// towards a block's character count: 0 counts UTF-8 characters; 932, 936,
// 949, 950 and 1361 count two-byte characters by their lead bytes (the
// trail byte is copied raw, even when it is "@"); any other value counts
// each such byte as one character.
//
// Returns DECODE_INVALID_ARGS, DECODE_OK or DECODE_BAD_BLOCK. When
// pWritten is not null it receives the number of bytes written before the
// final zero (0 on DECODE_INVALID_ARGS).
int DecodeScriptEncoded(const char* input, char* output, std::int32_t length, unsigned int codePage,
                        std::int32_t* pWritten = nullptr);

namespace script_encoder {

// Value of a length or checksum field: the first four bytes of the base64
// decoding of its six characters, read little-endian. Bytes outside the
// base64 alphabet count as 0, so a damaged field still gives a number.
std::uint32_t FieldValue(const std::uint8_t field[6]);

// True when b is the first byte of a two-byte character in codePage, as
// the decoder counts characters (these ranges are the decoder's own and
// deliberately wider or narrower than the system converters').
bool IsDecoderLeadByte(unsigned int codePage, std::uint8_t b);

}  // namespace script_encoder
