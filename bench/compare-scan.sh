#!/bin/sh
# Times torvane-scan on a synthetic site against reading the same bytes and
# against ripgrep and YARA with the same nine signatures, one thread each.
# Usage: bench/compare-scan.sh [FILES]   (needs hyperfine, ripgrep, yara)
set -eu
cd "$(dirname "$0")/.."
files="${1:-5000}"
for tool in hyperfine rg yara python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: apt-get install hyperfine ripgrep yara" >&2; exit 2; }
done
[ -x build/cli/torvane-scan ] && [ -x build/bench/read-first-mib ] || {
  echo "build first: cmake -S . -B build -G Ninja -DTORVANE_BUILD_BENCH=ON && cmake --build build" >&2; exit 2; }
site="$(mktemp -d)/site"
trap 'rm -rf "$(dirname "$site")"' EXIT
python3 bench/make-site.py --files "$files" "$site"
echo "site: $(find "$site" -type f | wc -l) files, $(du -sh "$site" | cut -f1)"
hyperfine --warmup 2 --runs 10 -i --export-markdown bench/last-run.md \
  -n "read first MiB" "build/bench/read-first-mib $site" \
  -n "torvane-scan" "build/cli/torvane-scan -q $site" \
  -n "rg -j1" "rg -j1 -l -a -U --no-ignore --hidden --no-config -f bench/signatures.rg $site" \
  -n "yara -p 1" "yara -p 1 -r bench/signatures.yar $site"
