// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzzes CheckTrojanContent as the scan worker calls it. When the first
// byte is odd the content gets the VBScript.Encode directive in front, so
// that most runs go through the encoded-script pass and its six decodings.
#include "TrojanContent.h"
#include "TrojanKeywords.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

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
    CheckTrojanContent(buffer.get(), content.size());
    return 0;
}
