#!/bin/sh
# Installs what is missing, builds Torvane and starts its window.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
Torvane's window needs a graphical desktop, and none was found
(neither DISPLAY nor WAYLAND_DISPLAY is set).

Scan from the command line instead, with the same engine:
  build/cli/torvane-scan /var/www/site          # suspicious paths, one per line
  build/cli/torvane-scan --json /var/www/site   # JSON lines and a summary object
  build/cli/torvane-scan --help                 # every option

Or open the window on a virtual screen:  xvfb-run -a build/app/torvane
MSG
  exit 2
fi
exec build/app/torvane "$@"
