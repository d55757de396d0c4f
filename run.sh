#!/bin/sh
# Installs what is missing, builds Torvane and starts it.
# Until the window exists: scans the folder given as argument.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh >/dev/null
if [ $# -eq 0 ]; then
  echo "usage: ./run.sh FOLDER   (scans FOLDER with torvane-scan)" >&2
  exit 2
fi
exec build/cli/torvane-scan "$@"
