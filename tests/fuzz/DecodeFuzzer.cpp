// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzzes DecodeScriptEncoded: the first byte picks the code page, the rest
// is the input. Buffers are exactly as large as promised so that the
// sanitizers see any access outside them, and the result must equal the
// one-step model's byte for byte.
#include "ScriptDecoder.h"
#include "ScriptDecoderModel.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const unsigned int kCodePages[] = {0, 932, 936, 949, 950, 1361, 1252};
    if (size < 1) return 0;
    const unsigned int codePage = kCodePages[data[0] % 7];
    ++data;
    --size;

    const auto length = static_cast<std::int32_t>(size);
    const std::unique_ptr<char[]> input(new char[size ? size : 1]);
    if (size) std::memcpy(input.get(), data, size);
    const std::unique_ptr<char[]> output(new char[size + 1]);
    const std::unique_ptr<char[]> expected(new char[size + 1]);
    std::memset(output.get(), 0xCC, size + 1);
    std::memset(expected.get(), 0xCC, size + 1);

    std::int32_t written = -1, modelWritten = -1;
    const int status = DecodeScriptEncoded(input.get(), output.get(), length, codePage, &written);
    const int modelStatus = model::DecodeOneStepAtATime(input.get(), expected.get(), length, codePage, &modelWritten);

    if (status != DECODE_OK && status != DECODE_BAD_BLOCK && status != DECODE_INVALID_ARGS) std::abort();
    if (status != modelStatus || written != modelWritten) std::abort();
    if (written < 0 || written > length) std::abort();
    // Everything, written or not, must equal the model's buffer: the same
    // bytes, the untouched sentinels and the final zero.
    if (std::memcmp(output.get(), expected.get(), size + 1) != 0) std::abort();
    if (size > 0 && output[size] != 0) std::abort();
    if (std::memcmp(input.get(), data, size) != 0) std::abort();   // the input stays as it was
    return 0;
}
