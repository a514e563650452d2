#!/usr/bin/env bash
# ./run.sh Nudgewell | Quran | adhkar   — installs what is missing, builds, starts the program.
set -euo pipefail
cd "$(dirname "$0")"
app=${1:-adhkar}
scripts/deps.sh
scripts/build.sh
case "$app" in
  Nudgewell|nudgewell) exec build/apps/Nudgewell/Nudgewell ;;
  Quran|quran) exec build/apps/Quran/Quran ;;
  adhkar|الأذكار) exec "build/apps/adhkar/adhkar" ;;
  *) echo "usage: ./run.sh Nudgewell|Quran|adhkar" >&2; exit 2 ;;
esac
