// SPDX-License-Identifier: GPL-2.0-or-later
#include "EncodedScript.h"

#include "AsciiCase.h"
#include "RegexSearch.h"
#include "ScriptDecoder.h"
#include "TrojanKeywords.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace {

// The directive of a page run through the Script Encoder. One that quotes
// the language name is not recognised, and such a page is matched as it
// stands, encoded text and all.
const char kDirectivePattern[] = R"(<%\s*@\s*LANGUAGE\s*=\s*VBScript\.Encode\s*%>)";

const CCompiledRegex& DirectiveRegex() {
    static const CCompiledRegex re(kDirectivePattern);
    return re;
}

std::atomic<bool> g_bFailAllocations{false};

std::unique_ptr<char[]> AllocateWorkBuffer(std::size_t size) {
    if (g_bFailAllocations.load(std::memory_order_relaxed)) return nullptr;
    return std::unique_ptr<char[]>(new (std::nothrow) char[size]);
}

}  // namespace

const std::string& EncodedScriptDirectiveLiteral() { return DirectiveRegex().RequiredLiteral(); }

bool IsEncodedScript(const char* text) {
    if (!text) return false;
    return DirectiveRegex().Search(text, std::strlen(text));
}

bool IsEncodedScript(const char* text, std::size_t length) {
    if (!text) return false;
    return DirectiveRegex().Search(text, strnlen(text, length));
}

EncodedScriptVerdict RunEncodedScriptPass(const char* text, std::size_t length) {
    // The decoder counts in 32 bits. Nothing longer reaches it from a scan
    // (files are read up to a mebibyte), and with a length it refuses
    // every attempt would leave an empty output, which matches nothing.
    if (!text || length == 0 || length >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return EncodedScriptVerdict::Clean;

    // Both buffers once per pass, not once per attempt.
    const std::unique_ptr<char[]> inputCopy = AllocateWorkBuffer(length + 1);
    const std::unique_ptr<char[]> output = AllocateWorkBuffer(length + 1);
    if (!inputCopy || !output) return EncodedScriptVerdict::NoMemory;

    const auto n = static_cast<std::int32_t>(length);
    for (const unsigned int codePage : kEncodedScriptCodePages) {
        // A fresh, zero-terminated copy of the text and a zero-filled
        // output in every attempt. The decoder writes the output from 0 up
        // to the end of its text and the zero at length, and leaves the
        // rest alone, so clearing only that rest afterwards gives the same
        // buffer as clearing all of it before, with far fewer stores.
        std::memcpy(inputCopy.get(), text, length);
        inputCopy[length] = '\0';
        std::int32_t written = 0;
        const int status = DecodeScriptEncoded(inputCopy.get(), output.get(), n, codePage, &written);
        std::memset(output.get() + written, 0, length + 1 - static_cast<std::size_t>(written));
        UpperCaseAscii(output.get(), length);
        // Matched whatever the status: a block that fails its checksum
        // under one code page can still give the page away.
        if (MatchTrojanKeywords(output.get())) return EncodedScriptVerdict::Suspicious;
        if (status == DECODE_OK) return EncodedScriptVerdict::Clean;
    }
    return EncodedScriptVerdict::Clean;
}

bool CheckEncodedScript(const char* text, std::size_t length) {
    return RunEncodedScriptPass(text, length) == EncodedScriptVerdict::Suspicious;
}

void encoded_script_testing::SetFailAllocations(bool bFail) { g_bFailAllocations.store(bFail); }
