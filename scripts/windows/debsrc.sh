# shellcheck shell=bash
# Sourced by qt.sh and libitl.sh. Debian 12 source packages come through an apt list of our own
# under the cache root, so the system's apt sources and lists are never touched.

WINQT_CACHE=${SUITE_WINQT_CACHE:-/opt/winqt}
DEBSRC_DIR=$WINQT_CACHE/apt

# sudo_for DIR: "sudo" when we are not root and cannot write DIR (or its nearest existing parent).
sudo_for() {
    local d=$1; while [ ! -e "$d" ]; do d=$(dirname "$d"); done
    if [ "$(id -u)" -ne 0 ] && [ ! -w "$d" ]; then echo sudo; fi
}
SUDO=$(sudo_for "$WINQT_CACHE")

# own_dir DIR...: folders the long work runs in, handed to the user so that it does not run as root.
own_dir() {
    [ -z "$SUDO" ] && { mkdir -p "$@"; return; }
    sudo mkdir -p "$@" && sudo chown "$(id -u):$(id -g)" "$@"
}

# newest 'GLOB': the highest version among the files it matches, or nothing.
# shellcheck disable=SC2086 # the glob is meant to expand
newest() { { ls -d $1 2>/dev/null || true; } | sort -V | tail -n1; }

# The system's Debian mirror (one-line or deb822 sources), so that a local mirror or proxy is kept.
debsrc_mirror() {
    local url
    url=$(grep -hsE '^\s*deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
        grep -E '\sbookworm\s' | grep -oE '(https?|file)://[^ ]+' | head -n1 || true)
    [ -z "$url" ] && url=$(awk '
        /^[[:space:]]*$/ { if (u != "" && s ~ /(^| )bookworm( |$)/) { print u; exit } u = ""; s = "" }
        /^URIs:/ { u = $2 } /^Suites:/ { $1 = ""; s = $0 " " }
        END { if (u != "" && s ~ /(^| )bookworm( |$)/) print u }' \
        /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1)
    echo "${url:-http://deb.debian.org/debian}"
}

# Sandbox user root: downloads land in our own folders, which apt's _apt user may not write.
debsrc_apt() {
    apt-get -q -o Dir::Etc::sourcelist="$DEBSRC_DIR/sources.list" \
        -o Dir::Etc::sourceparts="$DEBSRC_DIR/sources.list.d" -o Dir::State::Lists="$DEBSRC_DIR/lists" \
        -o Dir::Cache="$DEBSRC_DIR/cache" -o APT::Sandbox::User=root "$@"
}

# The index is refreshed once per run, and only by a run that has something to download.
_debsrc_ready=""
debsrc_update() {
    [ -n "$_debsrc_ready" ] && return 0
    own_dir "$DEBSRC_DIR"
    mkdir -p "$DEBSRC_DIR/sources.list.d" "$DEBSRC_DIR/lists/partial" "$DEBSRC_DIR/cache/archives/partial"
    : > "$DEBSRC_DIR/sources.list"
    # deb too: the wintab headers come from a binary package that is only downloaded.
    printf 'Types: deb-src deb\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
        "$(debsrc_mirror)" /usr/share/keyrings/debian-archive-keyring.gpg \
        > "$DEBSRC_DIR/sources.list.d/bookworm.sources"
    debsrc_apt update >&2 || return
    _debsrc_ready=1
}

# debsrc_source DIR PKG: the source package's files into DIR. Failure is the caller's call: some
# packages download only in part here.
debsrc_source() {
    debsrc_update && own_dir "$1"
    (cd "$1" && debsrc_apt source --download-only "$2" >&2)
}

# debsrc_download DIR PKG: a binary .deb into DIR, not installed.
debsrc_download() {
    debsrc_update && own_dir "$1"
    (cd "$1" && debsrc_apt download "$2" >&2)
}
