#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR, then every installed file through its validator,
# and the installed command line finding the desktop executable where it was installed.
set -uo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
dest=$(mktemp -d /tmp/tintmill-install.XXXXXX)
trap 'rm -rf "$dest"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Runs a validator that must print nothing and succeed.
clean() {
  local out
  out=$("$@" 2>&1) || { fail "$* exited $?: $out"; return; }
  [[ -z "$out" ]] || fail "$*: $out"
}

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
usr=$dest/usr
id=org.tintmill.Tintmill

[[ -x $usr/bin/tintmill ]] || fail "bin/tintmill is not installed"
[[ -x $usr/libexec/tintmill/tintmill-desktop ]] || fail "libexec/tintmill/tintmill-desktop is not installed"
[[ -x $usr/libexec/tintmill/tintmill-cli ]] || fail "libexec/tintmill/tintmill-cli is not installed"
[[ -x $usr/libexec/tintmill/tintmill-colour ]] || fail "libexec/tintmill/tintmill-colour is not installed"
[[ "$("$usr/bin/tintmill" colour 336699 2>&1 | head -1)" == "hex #336699" ]] || fail "installed tintmill colour"
[[ -x $usr/libexec/tintmill/tintmill-convert ]] || fail "libexec/tintmill/tintmill-convert is not installed"
[[ -x $usr/libexec/tintmill/tintmill-pick ]] || fail "libexec/tintmill/tintmill-pick is not installed"
# The pick's words are checked before a display is needed: the installed front found it.
out=$("$usr/bin/tintmill" pick --average 4 2>&1 </dev/null)
[[ "$out" == "tintmill: pick: --average takes 1, 3, 5 or 9"* ]] || fail "installed tintmill pick: $out"
[[ -x $usr/libexec/tintmill/tintmill-favicon ]] || fail "libexec/tintmill/tintmill-favicon is not installed"
[[ "$("$usr/bin/tintmill" --version 2>&1)" == "tintmill 1.11" ]] || fail "installed tintmill --version"
# With no display the desktop executable says so: the installed tintmill found and started it.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/tintmill" 2>&1 </dev/null)
[[ "$out" == "tintmill: cannot open the display"* ]] || fail "installed tintmill did not start the desktop screens: $out"

desktop=$usr/share/applications/$id.desktop
clean desktop-file-validate "$desktop"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -qx "Exec=tintmill" "$desktop" || fail "the desktop entry starts something else"

# appstreamcli always prints its verdict; an error, warning or info line is a finding.
metainfo=$usr/share/metainfo/$id.metainfo.xml
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -E '^[EWI]:' <<<"$out" && fail "appstreamcli validate has findings"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch the desktop entry"

icons=$usr/share/icons/hicolor
grep -q "<svg" "$icons/scalable/apps/$id.svg" 2>/dev/null || fail "no scalable icon"
for size in 48 128 256; do
  kind=$(file -b "$icons/${size}x$size/apps/$id.png" 2>&1)
  [[ "$kind" == "PNG image data, $size x $size,"* ]] || fail "icon ${size}x$size: $kind"
done

page=$usr/share/man/man1/tintmill.1.gz
if [[ -f $page ]]; then
  # man's own warnings (groff -ww) about the page; the page must render without any.
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "man page warnings: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
  for command in size convert icons colour contrast entity --help --version; do
    grep -q -- "$command" <<<"$text" || fail "the man page does not mention $command"
  done
  # Every option a command's --help names is in that command's lines of SYNOPSIS or its entries
  # under COMMANDS, so that the page and the program cannot drift apart.
  commands=$("$usr/bin/tintmill" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z]\+\) .*/\1/p' | sort -u)
  [[ -n $commands ]] || fail "no commands read from tintmill --help"
  for command in $commands; do
    own=$(awk -v cmd="$command" '
      /^[A-Z]/ { section = $0; keep = 0; next }
      section == "SYNOPSIS" && /^       tintmill/ { keep = ($2 == cmd) }
      section == "COMMANDS" && /^       [^ ]/ { keep = ($1 == cmd) }
      keep' <<<"$text")
    [[ -n $own ]] || fail "the man page has no entry for $command"
    for option in $("$usr/bin/tintmill" "$command" --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u); do
      grep -qE -- "$option([^a-z0-9-]|\$)" <<<"$own" || fail "the man page's $command does not describe $option"
    done
  done
else
  fail "no man page man1/tintmill.1.gz"
fi

doc=$usr/share/doc/tintmill
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$doc/copyright" 2>/dev/null \
  || fail "no machine-readable copyright in share/doc/tintmill"
zcat "$doc/changelog.gz" 2>/dev/null | grep -q '^tintmill (' || fail "no changelog.gz in share/doc/tintmill"

[[ $failures -eq 0 ]] && echo "install tree: all checks passed"
exit $((failures > 0))
