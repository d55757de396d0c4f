// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScriptDecoder.h"

#include "ScriptEncoderTables.h"

#include <cstring>

namespace script_encoder {

namespace {

constexpr std::array<std::uint8_t, 256> BuildBase64Values() {
    std::array<std::uint8_t, 256> v{};
    for (int c = 'A'; c <= 'Z'; ++c)
        v[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A');
    for (int c = 'a'; c <= 'z'; ++c)
        v[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 26);
    for (int c = '0'; c <= '9'; ++c)
        v[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0' + 52);
    v['+'] = 62;
    v['/'] = 63;
    return v;
}

constexpr auto kBase64Values = BuildBase64Values();

}  // namespace

std::uint32_t FieldValue(const std::uint8_t field[6]) {
    std::uint32_t d[6];
    for (int i = 0; i < 6; ++i)
        d[i] = kBase64Values[field[i]];
    const std::uint32_t b0 = ((d[0] << 2) | (d[1] >> 4)) & 0xFF;
    const std::uint32_t b1 = (((d[1] & 15) << 4) | (d[2] >> 2)) & 0xFF;
    const std::uint32_t b2 = (((d[2] & 3) << 6) | d[3]) & 0xFF;
    const std::uint32_t b3 = ((d[4] << 2) | (d[5] >> 4)) & 0xFF;
    return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}

bool IsDecoderLeadByte(unsigned int codePage, std::uint8_t b) {
    switch (codePage) {
        case 932:
            return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 936:
            return b >= 0xA1 && b <= 0xFE;
        case 949:
        case 950:
            return b >= 0x81 && b <= 0xFE;
        case 1361:
            return (b >= 0x84 && b <= 0xD3) || (b >= 0xD9 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
        default:
            return false;
    }
}

}  // namespace script_encoder

namespace {

using namespace script_encoder;

// The three decode tables laid out by pattern position: entry
// (p << 7 | b) is what byte b decodes to at position p mod 64. One lookup
// per character instead of two keeps the hot loop short; 8 KiB stays in
// the first-level cache.
constexpr std::array<std::uint8_t, 64 * 128> BuildPositionTable() {
    std::array<std::uint8_t, 64 * 128> t{};
    for (std::size_t p = 0; p < 64; ++p)
        for (std::size_t b = 0; b < 128; ++b)
            t[p << 7 | b] = kDecodeTables[kPattern[p]][b];
    return t;
}

// The bytes that a run of plain characters stops at: "@" and everything from 0x80.
constexpr std::array<bool, 256> BuildSpecialBytes() {
    std::array<bool, 256> s{};
    for (std::size_t b = 0x80; b < 256; ++b)
        s[b] = true;
    s['@'] = true;
    return s;
}

constexpr auto kSpecial = BuildSpecialBytes();
alignas(64) constexpr auto kPositionTable = BuildPositionTable();

enum class State : std::uint8_t {
    SeekMarker,
    LengthField,
    SkipBytes,
    DecodeText,
    EscapePair,
    TrailByte,
    ChecksumField,
    CopyToClose,
    CopyToOpen,
};

constexpr std::uint8_t kMarker[4] = {'#', '@', '~', '^'};

// What the second byte of an "@" pair stands for.
constexpr std::array<std::uint8_t, 256> BuildEscaped() {
    std::array<std::uint8_t, 256> e{};
    for (std::size_t b = 0; b < 256; ++b)
        e[b] = b >= 0x80 ? static_cast<std::uint8_t>(b) : '?';
    e['#'] = 13;
    e['&'] = 10;
    e['!'] = '<';
    e['*'] = '>';
    e['$'] = '@';
    return e;
}

constexpr auto kEscaped = BuildEscaped();

enum class HighBytes : std::uint8_t { Utf8, Single, DoubleByte };

}  // namespace

int DecodeScriptEncoded(const char* input, char* output, std::int32_t length, unsigned int codePage,
                        std::int32_t* pWritten) {
    if (pWritten) *pWritten = 0;
    if (!input || !output || length <= 0) return DECODE_INVALID_ARGS;

    const auto* in = reinterpret_cast<const std::uint8_t*>(input);
    auto* out = reinterpret_cast<std::uint8_t*>(output);
    out[0] = 0;

    HighBytes high = HighBytes::Single;
    switch (codePage) {
        case 0:
            high = HighBytes::Utf8;
            break;
        case 932:
        case 936:
        case 949:
        case 950:
        case 1361:
            high = HighBytes::DoubleByte;
            break;
        default:
            break;
    }

    // Indices stay in [0, length]; counts that the input controls are
    // unsigned so that a "negative" count wraps instead of overflowing.
    std::int32_t r = 0;
    std::int32_t w = 0;
    State state = State::SeekMarker;
    State next = State::SeekMarker;
    int match = 0;
    int counter = 0;
    std::uint32_t remaining = 0;
    std::uint32_t position = 0;
    std::uint32_t sum = 0;
    std::uint8_t field[6] = {};
    int status = DECODE_OK;

    // Copies input through the first byte equal to stop; true when found.
    auto copyThrough = [&](int stop) {
        const void* hit = std::memchr(in + r, stop, static_cast<std::size_t>(length - r));
        const std::int32_t end =
            hit ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - in) + 1 : length;
        std::memmove(out + w, in + r, static_cast<std::size_t>(end - r));
        w += end - r;
        r = end;
        return hit != nullptr;
    };

    while (r < length) {
        switch (state) {
            case State::SeekMarker:
                if (match == 0) {
                    // Outside blocks: copy up to the next "#" in one go.
                    const void* hit = std::memchr(in + r, '#', static_cast<std::size_t>(length - r));
                    const std::int32_t end =
                        hit ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - in) : length;
                    std::memmove(out + w, in + r, static_cast<std::size_t>(end - r));
                    w += end - r;
                    r = end;
                    if (r < length) {
                        match = 1;
                        ++r;
                    }
                } else if (in[r] == kMarker[match]) {
                    ++r;
                    if (++match == 4) {
                        state = State::LengthField;
                        counter = 6;
                    }
                } else {
                    // Give back the partly matched marker bytes; the byte that
                    // broke the match is examined again from the start, which
                    // finds every marker since no proper prefix of it is also
                    // a suffix.
                    std::memcpy(out + w, kMarker, static_cast<std::size_t>(match));
                    w += match;
                    match = 0;
                }
                break;

            case State::LengthField:
                field[6 - counter] = in[r++];
                if (--counter == 0) {
                    remaining = FieldValue(field);
                    position = 0;
                    counter = 2;
                    next = State::DecodeText;
                    state = State::SkipBytes;
                }
                break;

            case State::SkipBytes: {
                const std::int32_t n = counter < length - r ? counter : length - r;
                r += n;
                counter -= n;
                if (counter == 0) state = next;
                break;
            }

            case State::DecodeText: {
                // The whole counted text in one go: runs of plain characters
                // through the table, escape pairs and raw bytes inline. Only a
                // pair or a two-byte character cut by the end of the input
                // leaves this state for ESCAPE_PAIR or TRAIL_BYTE.
                const std::uint8_t* src = in + r;
                const std::uint8_t* const end = in + length;
                std::uint8_t* dst = out + w;
                std::uint32_t rem = remaining;
                std::uint32_t s = sum;
                std::uint32_t p = position;
                while (rem != 0 && src != end) {
                    const auto avail = static_cast<std::uint32_t>(end - src);
                    const std::uint8_t* const stop = src + (rem < avail ? rem : avail);
                    const std::uint8_t* const start = src;
                    // Plain characters and whole "@" pairs without a branch per
                    // byte (escapes come every line, so branching on them costs
                    // a misprediction each); eight plain ones at a time where
                    // none of them is "@" or 0x80 and above. Bytes of 0x80 and
                    // above, and a pair cut by the end of the count, are left
                    // to the step-by-step code below.
                    for (;;) {
                        if (stop - src >= 8) {
                            std::uint64_t v;
                            std::memcpy(&v, src, 8);
                            const std::uint64_t notAt = v ^ 0x4040404040404040ull;
                            const std::uint64_t special =
                                (v | ((notAt - 0x0101010101010101ull) & ~notAt)) & 0x8080808080808080ull;
                            if (special == 0) {
                                std::uint32_t block = 0;
                                for (std::uint32_t k = 0; k < 8; ++k) {
                                    const std::uint8_t c = kPositionTable[((p + k) & 63) << 7 | src[k]];
                                    dst[k] = c;
                                    block += c;
                                }
                                s += block;
                                p += 8;
                                src += 8;
                                dst += 8;
                                continue;
                            }
                        }
                        // A pair needs its second byte before stop.
                        const std::uint8_t* const limit = stop - src > 9 ? src + 8 : stop - 1;
                        if (src >= limit) break;
                        bool rawByte = false;
                        while (src < limit) {
                            const std::uint8_t b = *src;
                            if (b >= 0x80) {
                                rawByte = true;
                                break;
                            }
                            const bool pair = b == '@';
                            const std::uint8_t plain = kPositionTable[(p & 63) << 7 | b];
                            const std::uint8_t escaped = kEscaped[src[1]];
                            const std::uint8_t c = pair ? escaped : plain;
                            *dst++ = c;
                            s += c;
                            ++p;
                            src += 1 + pair;
                        }
                        if (rawByte) break;
                    }
                    while (src != stop && !kSpecial[*src]) {
                        const std::uint8_t c = kPositionTable[(p & 63) << 7 | *src++];
                        *dst++ = c;
                        s += c;
                        ++p;
                    }
                    rem -= static_cast<std::uint32_t>(src - start);
                    if (src == stop) continue;

                    const std::uint8_t b = *src++;
                    --rem;
                    if (b == '@') {
                        if (src == end) {
                            state = State::EscapePair;
                            break;
                        }
                        // The pair counts two even when "@" was the last counted
                        // character: the count then wraps below zero and the
                        // block runs on to the end of the input.
                        const std::uint8_t c = kEscaped[*src++];
                        *dst++ = c;
                        s += c;
                        ++p;
                        --rem;
                        continue;
                    }
                    // 0x80 and above: copied raw, outside the sum and the position.
                    *dst++ = b;
                    if (high == HighBytes::Utf8) {
                        if ((b & 0xC0) == 0x80) ++rem;  // continuation bytes count nothing
                    } else if (high == HighBytes::DoubleByte && IsDecoderLeadByte(codePage, b)) {
                        if (src == end) {
                            state = State::TrailByte;
                            break;
                        }
                        *dst++ = *src++;  // the trail byte, whatever it is, raw and uncounted
                    }
                }
                if (rem == 0 && state == State::DecodeText) {
                    counter = 6;
                    state = State::ChecksumField;
                }
                remaining = rem;
                sum = s;
                position = p;
                r = static_cast<std::int32_t>(src - in);
                w = static_cast<std::int32_t>(dst - out);
                break;
            }

            case State::EscapePair: {
                const std::uint8_t c = kEscaped[in[r++]];
                out[w++] = c;
                sum += c;
                ++position;
                --remaining;
                state = State::DecodeText;
                break;
            }

            case State::TrailByte:
                out[w++] = in[r++];
                state = State::DecodeText;
                break;

            case State::ChecksumField:
                field[6 - counter] = in[r++];
                if (--counter == 0) {
                    if (sum != FieldValue(field)) status = DECODE_BAD_BLOCK;
                    sum = 0;
                    position = 0;
                    counter = 6;
                    next = State::CopyToClose;
                    state = State::SkipBytes;
                }
                break;

            case State::CopyToClose:
                if (copyThrough('>')) state = State::CopyToOpen;
                break;

            case State::CopyToOpen:
                if (copyThrough('<')) {
                    state = State::SeekMarker;
                    match = 0;
                }
                break;
        }
    }

    out[length] = 0;
    if (pWritten) *pWritten = w;
    return remaining != 0 ? DECODE_BAD_BLOCK : status;
}
