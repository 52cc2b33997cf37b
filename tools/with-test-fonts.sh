#!/usr/bin/env bash
# Runs a command with a private fontconfig that holds only the fonts Tintmill depends on
# (deps/debian-packages.txt), so drawn text is the same on every machine: one that also has
# Liberation 1.x (pulled in by many packages) or Wine's look-alikes beside Liberation 2 draws
# exactly what a machine with only these draws. The system's rendering rules and family
# aliases still apply; only the font folders are replaced.
set -uo pipefail
packages=(fonts-liberation2 fonts-dejavu-core)
files=$(dpkg-query -L "${packages[@]}" 2>/dev/null | grep -E '\.(ttf|otf)$')
dirs=$(xargs -r dirname <<<"$files" | sort -u)
[[ -n "$files" ]] || { echo "with-test-fonts: none of ${packages[*]} is installed" >&2; exit 1; }
config=$(mktemp -d /tmp/tintmill-fonts.XXXXXX)
trap 'rm -rf "$config"' EXIT
# Readable by all, and the cache writable by all: some tests run parts of themselves as nobody.
chmod 755 "$config"
mkdir -m 1777 "$config/cache"
{
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
    # Drops every folder named so far: the system's, the user's and any a package added.
    echo '  <reset-dirs/>'
    while read -r dir; do echo "  <dir>$dir</dir>"; done <<<"$dirs"
    # Those folders may hold other packages' faces too (fonts-dejavu-extra shares DejaVu's).
    echo '  <selectfont><acceptfont>'
    while read -r file; do echo "    <glob>$file</glob>"; done <<<"$files"
    echo '  </acceptfont><rejectfont>'
    while read -r dir; do echo "    <glob>$dir/*</glob>"; done <<<"$dirs"
    echo '  </rejectfont></selectfont>'
    echo "  <cachedir>$config/cache</cachedir>"
    echo '</fontconfig>'
} >"$config/fonts.conf"
export FONTCONFIG_FILE="$config/fonts.conf"
"$@"
