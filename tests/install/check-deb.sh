#!/usr/bin/env bash
# Builds the .deb with CPack into a temporary folder and reads it back with dpkg-deb: its
# contents, and Depends worked out by dpkg-shlibdeps.
set -uo pipefail
build=${1:?usage: check-deb.sh BUILD_DIR}
out=$(mktemp -d /tmp/tintmill-deb.XXXXXX)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

log=$(cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" 2>&1) || { echo "FAIL: cpack: $log"; exit 1; }
debs=("$out"/tintmill_1.11_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: no tintmill_1.11_*.deb: $log"; exit 1; }
deb=${debs[0]}

info=$(dpkg-deb -I "$deb")
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[[ "$(field Package)" == tintmill ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == 1.11 ]] || fail "Version: $(field Version)"
depends=$(field Depends)
# The libraries come from dpkg-shlibdeps (with their versions); the plugin and fonts are ours.
for dep in "libqt6widgets6 (>=" "libqt6gui6 (>=" "libqt6core6 (>=" "libjpeg62-turbo (>=" "libc6 (>=" "libvips42 (" \
           "qt6-qpa-plugins" "qt6-wayland" "fonts-liberation2"; do
  [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/tintmill ./usr/libexec/tintmill/tintmill-desktop ./usr/libexec/tintmill/tintmill-cli \
            ./usr/libexec/tintmill/tintmill-convert \
            ./usr/share/applications/org.tintmill.Tintmill.desktop \
            ./usr/share/metainfo/org.tintmill.Tintmill.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.tintmill.Tintmill.svg \
            ./usr/share/icons/hicolor/48x48/apps/org.tintmill.Tintmill.png \
            ./usr/share/icons/hicolor/128x128/apps/org.tintmill.Tintmill.png \
            ./usr/share/icons/hicolor/256x256/apps/org.tintmill.Tintmill.png \
            ./usr/share/man/man1/tintmill.1.gz; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing of the build or the tests goes into the package.
extra=$(grep -v -E '/$|^\./usr/(bin/tintmill|libexec/tintmill/tintmill-(desktop|cli|convert)|share/(applications|metainfo|icons|man)/.*)$' <<<"$contents")
[[ -z "$extra" ]] || fail "unexpected files in the package: $extra"

[[ $failures -eq 0 ]] && echo "package $(basename "$deb"): all checks passed"
exit $((failures > 0))
