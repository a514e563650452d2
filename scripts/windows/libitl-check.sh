#!/usr/bin/env bash
# The cross-built libitl (libitl.sh) must give the very times the host's libitl-dev gives: one small
# program, built for both, prayer times for Makkah to the second, Windows side run under Wine.
# Usage: libitl-check.sh [PREFIX]   (default: what libitl.sh prints)
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PREFIX=${1:-$("$HERE/libitl.sh" | tail -n1)}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

cat > "$T/times.cpp" <<'EOF'
#include <itl/prayer.h>
#include <cstdio>
#include <initializer_list>
int main()
{
    // Makkah; dates across the year (solstices, an equinox, Ramadan) and two methods.
    Location makkah{39.8262, 21.4225, 3.0, 0, 277.0, 1010.0, 10.0};
    const Date dates[] = {{1, 1, 2024}, {20, 3, 2024}, {21, 6, 2025}, {1, 3, 2025}, {21, 12, 2026}};
    for (int m : {5, 6}) {
        Method method;
        getMethod(m, &method);
        method.round = 0;  // seconds as computed: any difference in the arithmetic shows
        for (const Date &d : dates) {
            Prayer p[6];
            getPrayerTimes(&makkah, &method, &d, p);
            std::printf("%d %04d-%02d-%02d", m, d.year, d.month, d.day);
            for (const Prayer &t : p)
                std::printf(" %02d:%02d:%02d", t.hour, t.minute, t.second);
            std::printf("\n");
        }
    }
}
EOF
g++ -std=c++17 -O2 "$T/times.cpp" -o "$T/host" -litl -lm
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -static -I"$PREFIX/include" "$T/times.cpp" \
    -o "$T/times.exe" -L"$PREFIX/lib" -litl
"$T/host" > "$T/host.txt"
# A throw-away Wine prefix; no Mono or Gecko downloads for a console program.
WINEPREFIX="$T/wine" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all \
    wine "$T/times.exe" 2>/dev/null | tr -d '\r' > "$T/wine.txt"
cat "$T/wine.txt"
if diff -u "$T/host.txt" "$T/wine.txt" >&2; then
    echo "libitl: Windows build under Wine gives the host's times ($(wc -l < "$T/host.txt") cases)"
else
    echo "libitl: Windows build differs from the host's libitl" >&2; exit 1
fi
