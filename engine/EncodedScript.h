// SPDX-License-Identifier: GPL-2.0-or-later
// The encoded-script pass: pages that declare VBScript.Encode are judged
// by their decoded text, since their script is unreadable to the matcher.
#pragma once

#include <cstddef>
#include <string>

// The code pages the pass tries, in order. A page's encoder counted
// characters in the code page it was saved in, which the page does not
// say; the first code page whose blocks all check out wins.
inline constexpr unsigned int kEncodedScriptCodePages[] = {0, 932, 936, 950, 949, 1361};

// True when text declares the VBScript.Encode language in a page
// directive (letters in any case, blanks anywhere between the parts).
// text is zero-terminated; a null text gives false.
bool IsEncodedScript(const char* text);
// Same over text[0, length), stopping at its first zero byte.
bool IsEncodedScript(const char* text, std::size_t length);

// A text every directive holds (caseless), for a quick first look; empty
// when the directive pattern gives none.
const std::string& EncodedScriptDirectiveLiteral();

enum class EncodedScriptVerdict {
    Clean,
    Suspicious,
    NoMemory,  // the work buffers could not be had; nothing was judged
};

// Decodes text[0, length) under each code page in turn, upper-cases and
// matches each result, and stops at the first match (suspicious) or at
// the first clean decoding (clean); clean when all six fail without a
// match. text is not changed. Needs the signature list built.
EncodedScriptVerdict RunEncodedScriptPass(const char* text, std::size_t length);

// The pass as a verdict: true = suspicious. A page whose work buffers
// cannot be allocated is not judged here (false); the classifier judges
// such a page as it stands instead.
bool CheckEncodedScript(const char* text, std::size_t length);

namespace encoded_script_testing {
// Makes the pass's next allocations fail while set, to test that path.
void SetFailAllocations(bool bFail);
}  // namespace encoded_script_testing
