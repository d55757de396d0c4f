// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzzes CheckTrojanContent as the scan worker calls it. When the first
// byte is odd the content gets the VBScript.Encode directive in front, so
// that most runs go through the encoded-script pass and its six decodings;
// the pass's verdict must then equal that of a plain rendering of it with
// fresh zero-filled buffers per attempt and the one-step decoder model.
#include "AsciiCase.h"
#include "EncodedScript.h"
#include "ScriptDecoderModel.h"
#include "TrojanContent.h"
#include "TrojanKeywords.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

bool ReferencePass(const std::string& text) {
    for (const unsigned int codePage : kEncodedScriptCodePages) {
        std::vector<char> input(text.size() + 1, 0), output(text.size() + 1, 0);
        std::memcpy(input.data(), text.data(), text.size());
        const int status = model::DecodeOneStepAtATime(input.data(), output.data(),
                                                       static_cast<std::int32_t>(text.size()), codePage);
        UpperCaseAscii(output.data(), text.size());
        if (MatchTrojanKeywords(output.data())) return true;
        if (status == DECODE_OK) return false;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool built = (BuildTrojanKeywords(), true);
    (void)built;
    if (size < 1) return 0;
    const bool directive = data[0] & 1;
    ++data;
    --size;

    std::string content = directive ? "<%@ LANGUAGE = VBScript.Encode %>" : "";
    content.append(reinterpret_cast<const char*>(data), size);
    if (content.empty() || content.size() > 1048576) return 0;   // what a scan hands over

    // Exactly length + 1 bytes, the last one zero, as the worker gives it.
    const std::unique_ptr<char[]> buffer(new char[content.size() + 1]);
    std::memcpy(buffer.get(), content.data(), content.size());
    buffer[content.size()] = '\0';
    // UTF-16 content is converted first; compare only text judged as it is.
    const bool utf16 = content.size() >= 2 && content[0] == '\xFF' && content[1] == '\xFE';
    const bool encoded = !utf16 && IsEncodedScript(content.data(), content.size());
    const bool expected = encoded && ReferencePass(content);
    const bool verdict = CheckTrojanContent(buffer.get(), content.size());
    if (encoded && verdict != expected) std::abort();
    return 0;
}
