// SPDX-License-Identifier: GPL-2.0-or-later
// Speed of the Script Encoder decoder and of the encoded-script pass on
// the largest content a scan hands over (one mebibyte).
#include "EncodedScript.h"
#include "ScriptDecoder.h"
#include "TestScriptEncoder.h"
#include "TrojanContent.h"
#include "TrojanKeywords.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMebibyte = 1 << 20;

// Script-like ASCII with line breaks and the odd escaped character, so the
// decoder's escape path runs as it does on real pages.
std::string ScriptText(std::size_t size) {
    static const char* const kLines[] = {
        "Dim fso, f : Set fso = Server.CreateObject(\"Scripting.FileSystemObject\")\r\n",
        "If Request.Form(\"name\") <> \"\" Then Response.Write \"<b>\" & Server.HTMLEncode(x) & \"</b>\"\r\n",
        "\tFor i = 1 To UBound(arr) : total = total + CLng(arr(i)) : Next\r\n",
        "' mail: admin@example.com -- keep the counters in step\r\n",
        "Function Pad(s, n) : Pad = Right(String(n, \"0\") & s, n) : End Function\r\n",
    };
    std::mt19937 rng(7);
    std::string s;
    while (s.size() < size) s += kLines[rng() % std::size(kLines)];
    s.resize(size);
    return s;
}

// One mebibyte of encoded text: a single block of about that size.
const std::string& EncodedMebibyte() {
    static const std::string block = [] {
        std::string b = test_encoder::EncodeBlock(ScriptText(kMebibyte - kMebibyte / 16));
        b.resize(std::min(b.size(), kMebibyte));   // a cut block decodes to the end all the same
        return b;
    }();
    return block;
}

void BM_DecodeScriptEncoded(benchmark::State& state) {
    const std::string& input = EncodedMebibyte();
    std::vector<char> output(input.size() + 1);
    for (auto _ : state) {
        const int status = DecodeScriptEncoded(input.data(), output.data(), static_cast<std::int32_t>(input.size()),
                                               static_cast<unsigned int>(state.range(0)));
        benchmark::DoNotOptimize(status);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_DecodeScriptEncoded)->Arg(0)->Arg(936)->Unit(benchmark::kMicrosecond);

// A real-looking page: many small blocks with HTML between them.
void BM_DecodeScriptEncodedManyBlocks(benchmark::State& state) {
    std::string page = "<%@ LANGUAGE = VBScript.Encode %>\r\n";
    std::mt19937 rng(11);
    while (page.size() < kMebibyte - 4096) {
        page += "<tr><td class=\"cell\">\r\n<%" + test_encoder::EncodeBlock(ScriptText(80 + rng() % 400)) + "%>\r\n</td></tr>\r\n";
    }
    std::vector<char> output(page.size() + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DecodeScriptEncoded(page.data(), output.data(), static_cast<std::int32_t>(page.size()), 0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_DecodeScriptEncodedManyBlocks)->Unit(benchmark::kMicrosecond);

// The worst case of the pass: a one-mebibyte encoded page whose block
// fails its checksum under every code page and holds no signature, so all
// six decodings, upper-casings and matchings run.
void BM_CheckTrojanContentSixAttempts(benchmark::State& state) {
    BuildTrojanKeywords();
    std::string block = test_encoder::EncodeBlock(ScriptText(kMebibyte - 256));
    block[block.size() - 10] = block[block.size() - 10] == 'A' ? 'B' : 'A';   // spoil the checksum
    std::string page = "<%@ LANGUAGE = VBScript.Encode %>\r\n<%" + block + "%>\r\n";
    page.resize(kMebibyte, ' ');
    std::vector<char> content(page.begin(), page.end());
    content.push_back('\0');
    for (const unsigned int codePage : kEncodedScriptCodePages) {
        std::vector<char> out(page.size() + 1);
        if (DecodeScriptEncoded(page.data(), out.data(), static_cast<std::int32_t>(page.size()), codePage) != DECODE_BAD_BLOCK) {
            state.SkipWithError("the page decodes cleanly under some code page");
            return;
        }
    }
    for (auto _ : state) {
        // The encoded path leaves the content as it is, so it is reused.
        const bool suspicious = CheckTrojanContent(content.data(), page.size());
        benchmark::DoNotOptimize(suspicious);
        if (suspicious) state.SkipWithError("the page was found suspicious");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_CheckTrojanContentSixAttempts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
