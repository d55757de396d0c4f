#!/bin/sh
# Times a scan of one tree in the window (offscreen) against torvane-scan.
# usage: bench/compare-window-scan.sh [FOLDER]   (default: a generated tree
# of 20,000 small files, a few of them web shells)
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
tree=${1:-}
if [ -z "$tree" ]; then
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' EXIT
  i=0
  while [ $i -lt 200 ]; do
    mkdir -p "$tree/d$i"
    j=0
    while [ $j -lt 100 ]; do
      if [ $j -eq 0 ] && [ $((i % 20)) -eq 0 ]; then
        printf '<%% eval request("x") %%>\n' > "$tree/d$i/f$j.asp"
      else
        printf '<html><body>page %s/%s</body></html>\n' "$i" "$j" > "$tree/d$i/f$j.asp"
      fi
      j=$((j + 1))
    done
    i=$((i + 1))
  done
fi
hyperfine --warmup 2 --runs 10 \
  -n torvane-scan "$BUILD/cli/torvane-scan $tree" \
  -n window "$BUILD/bench/torvane-window-scan $tree" \
  -i
