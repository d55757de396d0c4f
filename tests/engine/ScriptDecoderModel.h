// SPDX-License-Identifier: GPL-2.0-or-later
// A slow, literal model of the Script Encoder decoder for differential
// tests and the fuzzer: one step per loop turn, exactly as the state table
// reads, with none of the production decoder's bulk copies or hot loops.
#pragma once

#include "ScriptDecoder.h"
#include "ScriptEncoderTables.h"

#include <cstdint>

namespace model {

// Text outside a block is copied. After the "#@~^" marker, a six-byte length field gives the count
// of characters to decode, two bytes are skipped, and text is decoded through the tables until the
// count runs out. Then a six-byte checksum is compared, six bytes are skipped, and bytes are
// copied through '>' and then through '<' before the next marker is sought. The result is
// DECODE_BAD_BLOCK if any checksum differed or if the input ended with count left.
inline int DecodeOneStepAtATime(const char* input, char* output, std::int32_t length, unsigned int codePage,
                                std::int32_t* pWritten = nullptr) {
    if (pWritten) *pWritten = 0;
    // Refused arguments return before any byte of output is written; *pWritten is already 0.
    if (!input || !output || length <= 0) return DECODE_INVALID_ARGS;
    enum { SEEK_MARKER, FLUSH_PREFIX, LENGTH_FIELD, SKIP_BYTES, DECODE_TEXT, ESCAPE_PAIR, TRAIL_BYTE,
           CHECKSUM_FIELD, COPY_TO_CLOSE, COPY_TO_OPEN };
    static const unsigned char marker[4] = {'#', '@', '~', '^'};
    const auto* in = reinterpret_cast<const unsigned char*>(input);
    auto* out = reinterpret_cast<unsigned char*>(output);
    // Cleared first so that an output with nothing written still reads as an empty C string.
    out[0] = 0;
    int state = SEEK_MARKER, next = SEEK_MARKER;
    std::int32_t r = 0, w = 0;
    int match = 0, flush = 0, counter = 0;
    std::uint32_t remaining = 0, position = 0, sum = 0;   // 32-bit wrapping, as the decoder's counts
    unsigned char lengthBuf[6] = {}, checksumBuf[6] = {};
    int status = DECODE_OK;
    // Lead-byte checks apply only under these code pages; any other nonzero code page counts each
    // high byte once.
    const bool lead = codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
    while (r < length) {
        const unsigned char b = in[r];
        switch (state) {
        case SEEK_MARKER:
            // On a mismatch after a partial marker, FLUSH_PREFIX copies the matched bytes without
            // reading input, and the same byte is then looked at again from scratch. For example,
            // with "#@x" the "#@" is flushed and then 'x' is copied. A partial marker at the end
            // of the input is dropped.
            if (b == marker[match]) {
                ++r;
                if (++match == 4) { state = LENGTH_FIELD; counter = 6; }
            } else if (match > 0) {
                flush = 0;
                state = FLUSH_PREFIX;
            } else {
                out[w++] = b;
                ++r;
            }
            break;
        case FLUSH_PREFIX:
            out[w++] = marker[flush++];
            if (--match == 0) state = SEEK_MARKER;
            break;
        case LENGTH_FIELD:
            lengthBuf[6 - counter] = b;
            ++r;
            if (--counter == 0) {
                remaining = script_encoder::FieldValue(lengthBuf);
                position = 0;
                counter = 2;
                next = DECODE_TEXT;
                state = SKIP_BYTES;
            }
            break;
        case SKIP_BYTES:
            ++r;
            if (--counter == 0) state = next;
            break;
        case DECODE_TEXT:
            // The count is tested before the byte is used, so a zero count moves on to the
            // checksum without reading anything.
            if (remaining == 0) {
                counter = 6;
                state = CHECKSUM_FIELD;
            } else if (b == '@') {
                ++r;
                --remaining;
                state = ESCAPE_PAIR;
            } else if (b < 0x80) {
                // The table is chosen by kPattern at position mod 64; position and sum advance
                // only for table-decoded and escaped characters, never for raw high bytes.
                const unsigned char c = script_encoder::kDecodeTables[script_encoder::kPattern[position % 64]][b];
                out[w++] = c;
                sum += c;
                ++position;
                --remaining;
                ++r;
            } else {
                out[w++] = b;
                ++r;
                // Under code page 0, only bytes above 0xBF use a count, so C3 A9 costs one.
                // Elsewhere each high byte costs one, and a lead byte sends the next byte to
                // TRAIL_BYTE, where it is copied raw even if it is '@'.
                if (codePage == 0) {
                    if (b < 0x80 || b > 0xBF) --remaining;
                } else {
                    --remaining;
                    if (lead && script_encoder::IsDecoderLeadByte(codePage, b)) state = TRAIL_BYTE;
                }
            }
            break;
        case ESCAPE_PAIR: {
            unsigned char c;
            switch (b) {
            case '#': c = 13; break;
            case '&': c = 10; break;
            case '!': c = '<'; break;
            case '*': c = '>'; break;
            case '$': c = '@'; break;
            // Any other ASCII second byte, zero included, becomes '?'; high bytes are kept as they
            // are.
            default: c = b >= 0x80 ? b : '?'; break;
            }
            out[w++] = c;
            sum += c;
            ++position;
            --remaining;
            ++r;
            state = DECODE_TEXT;
            break;
        }
        // The trail byte uses no count and does not add to the sum.
        case TRAIL_BYTE:
            out[w++] = b;
            ++r;
            state = DECODE_TEXT;
            break;
        case CHECKSUM_FIELD:
            checksumBuf[6 - counter] = b;
            ++r;
            if (--counter == 0) {
                // A mismatch only records the status, and decoding goes on; sum and position
                // restart for the next block.
                if (sum != script_encoder::FieldValue(checksumBuf)) status = DECODE_BAD_BLOCK;
                sum = 0;
                position = 0;
                counter = 6;
                next = COPY_TO_CLOSE;
                state = SKIP_BYTES;
            }
            break;
        case COPY_TO_CLOSE:
            out[w++] = b;
            ++r;
            // No marker is sought until '>' and then '<' have been copied, so "#@~^" before '>' is
            // copied as plain text.
            if (b == '>') state = COPY_TO_OPEN;
            break;
        case COPY_TO_OPEN:
            out[w++] = b;
            ++r;
            if (b == '<') { state = SEEK_MARKER; match = 0; }
            break;
        }
    }
    // out[length] is written whatever w is, so output must hold length + 1 bytes.
    out[length] = 0;
    if (pWritten) *pWritten = w;
    return remaining != 0 ? DECODE_BAD_BLOCK : status;
}

}  // namespace model
