// SPDX-License-Identifier: GPL-2.0-or-later
#include "AsciiCase.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

void UpperCaseTail(unsigned char* p, std::size_t length) {
    // The unsigned wrap makes one compare do: 'A' (0x41) minus 'a' (0x61) wraps to 224, so only
    // "a".."z" fall below 26.
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(p[i] - 'a') < 26u) p[i] = static_cast<unsigned char>(p[i] - 32);
}

#if defined(__x86_64__)
// Shifting by 0x80 - 'a' moves "a".."z" to the 26 smallest signed bytes,
// so one signed compare finds them.
__attribute__((target("avx2"))) std::size_t UpperCaseAvx2(unsigned char* p, std::size_t length) {
    // With the shift of 0x1F, 'a' becomes 0x80 (-128) and 'z' becomes 0x99 (-103). Both are below
    // the limit of -102. A byte such as 0xE2 wraps to 0x01, which is not below it.
    const __m256i shift = _mm256_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m256i limit = _mm256_set1_epi8(static_cast<char>(-128 + 26));
    const __m256i caseBit = _mm256_set1_epi8(0x20);
    std::size_t i = 0;
    for (; i + 32 <= length; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        // The compare gives 0xFF in lowercase lanes only, so masking with 0x20 subtracts 32 from
        // those bytes alone.
        const __m256i lower = _mm256_cmpgt_epi8(limit, _mm256_add_epi8(v, shift));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), _mm256_sub_epi8(v, _mm256_and_si256(lower, caseBit)));
    }
    // The count returned is a multiple of 32; the tail handles the rest.
    return i;
}

// The 16-byte SSE2 path is used on x86-64 when AVX2 is not found.
std::size_t UpperCaseSse2(unsigned char* p, std::size_t length) {
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m128i limit = _mm_set1_epi8(static_cast<char>(-128 + 26));
    const __m128i caseBit = _mm_set1_epi8(0x20);
    std::size_t i = 0;
    for (; i + 16 <= length; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lower = _mm_cmpgt_epi8(limit, _mm_add_epi8(v, shift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_sub_epi8(v, _mm_and_si128(lower, caseBit)));
    }
    return i;
}
#endif

}  // namespace

char* UpperCaseAscii(char* buffer, std::size_t length) {
    auto* p = reinterpret_cast<unsigned char*>(buffer);
    std::size_t done = 0;
#if defined(__x86_64__)
    // This runs over every byte of every file, so it goes wide.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    // The static keeps the CPU check to the first call. Off x86-64, done stays 0 and the tail
    // handles every byte.
    done = avx2 ? UpperCaseAvx2(p, length) : UpperCaseSse2(p, length);
#endif
    UpperCaseTail(p + done, length - done);
    return buffer;
}
