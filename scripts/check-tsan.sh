#!/bin/sh
# Builds the window tests with ThreadSanitizer in build-tsan/ and runs them.
# Debian's Qt is not instrumented, so accesses made inside Qt's own
# libraries are left out (ignore_noninstrumented_modules); every access made
# by Torvane's code is checked.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
  -DTORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "${JOBS:-2}" --target TestScanProgress TestScanFlow TestFileActions TestMainWindow
export TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1"
export QT_QPA_PLATFORM=offscreen
for t in TestScanProgress TestScanFlow TestFileActions TestMainWindow; do
  build-tsan/tests/app/$t
done
