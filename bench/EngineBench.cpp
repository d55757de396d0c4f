// SPDX-License-Identifier: GPL-2.0-or-later
// The matcher and the classifier on a mebibyte of clean page text, the
// common case: every signature is tried and none matches.
#include "AsciiCase.h"
#include "SyntheticPages.h"
#include "TrojanContent.h"
#include "TrojanKeywords.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr std::size_t kMiB = 1048576;

void BM_MatchTrojanKeywords_CleanMiB(benchmark::State& state) {
    BuildTrojanKeywords();
    std::string text = MakeCleanAspText(kMiB);
    // The text is upper-cased once, outside the timed loop, so only the matching is measured.
    UpperCaseAscii(text.data(), text.size());
    // Checked before timing: a match here would mean the loop measures an early hit instead of a
    // full miss.
    if (MatchTrojanKeywords(text.c_str())) state.SkipWithError("clean text matched");
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchTrojanKeywords(text.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MatchTrojanKeywords_CleanMiB);

void BM_CheckTrojanContent_CleanMiB(benchmark::State& state) {
    BuildTrojanKeywords();
    const std::string page = MakeCleanAspText(kMiB);
    std::vector<char> buffer(page.size() + 1);
    for (auto _ : state) {
        // The copy is left out of the timing. Each iteration hands the check a fresh copy of the
        // page, because the same buffer is reused.
        state.PauseTiming();
        std::copy(page.begin(), page.end(), buffer.begin());
        // The byte just past the page holds the terminator; the size passed to the check excludes
        // it.
        buffer.back() = '\0';
        state.ResumeTiming();
        benchmark::DoNotOptimize(CheckTrojanContent(buffer.data(), page.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_CheckTrojanContent_CleanMiB);

void BM_CheckTrojanContent_SmallPage(benchmark::State& state) {
    BuildTrojanKeywords();
    const std::string page = MakeCleanAspText(static_cast<std::size_t>(state.range(0)));
    std::vector<char> buffer(page.size() + 1);
    for (auto _ : state) {
        // Here the copy stays inside the timed loop, so the reported rate includes it.
        std::copy(page.begin(), page.end(), buffer.begin());
        buffer.back() = '\0';
        benchmark::DoNotOptimize(CheckTrojanContent(buffer.data(), page.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
// Runs with pages of 4096 and 32768 bytes.
BENCHMARK(BM_CheckTrojanContent_SmallPage)->Arg(4096)->Arg(32768);

}  // namespace
