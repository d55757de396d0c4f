#!/bin/sh
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each for a bounded
# time (TORVANE_FUZZ_SECONDS, 60 by default) from a seed corpus made of the
# Script Encoder vectors and real pages. Fails on the first crash.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH="${TORVANE_FUZZ_SECONDS:-60}"
BUILD=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTORVANE_BUILD_FUZZERS=ON -DTORVANE_BUILD_TESTS=OFF -DTORVANE_BUILD_BENCH=OFF -DTORVANE_BUILD_GUI=OFF
cmake --build "$BUILD" -j "$(nproc)" --target torvane_fuzz_decoder torvane_fuzz_content

DATA=tests/data/script-encoder
SEEDS="$BUILD/fuzz-seeds"
rm -rf "$SEEDS"
mkdir -p "$SEEDS/decoder" "$SEEDS/content" "$BUILD/fuzz-corpus/decoder" "$BUILD/fuzz-corpus/content" \
  "$BUILD/fuzz-artifacts"
# The first byte of a fuzz input chooses the code page (decoder) or
# whether the directive is put in front (content).
for f in "$DATA"/vectors/*.in; do
  name=$(basename "$f" .in)
  { printf '\000'; cat "$f"; } > "$SEEDS/decoder/$name.cp0"
  { printf '\002'; cat "$f"; } > "$SEEDS/decoder/$name.cp936"
  { printf '\001'; cat "$f"; } > "$SEEDS/content/$name.directive"
  { printf '\000'; cat "$f"; } > "$SEEDS/content/$name.plain"
done
for f in "$DATA"/real/*.asp; do
  { printf '\000'; cat "$f"; } > "$SEEDS/content/$(basename "$f")"
done

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in decoder content; do
  echo "== fuzzing $target for $SECONDS_EACH s"
  "$BUILD/tests/fuzz/torvane_fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-artifacts/$target-" \
    "$BUILD/fuzz-corpus/$target" "$SEEDS/$target"
done
