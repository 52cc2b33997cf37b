#!/usr/bin/env bash
# Reads the .deb that build-deb.sh made back with dpkg-deb: its contents, Depends worked out by
# dpkg-shlibdeps, and the copyright and changelog Debian looks for.
set -uo pipefail
dir=${1:?usage: check-deb.sh DEB_DIR SOURCE_DIR}
source=${2:?usage: check-deb.sh DEB_DIR SOURCE_DIR}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

debs=("$dir"/tintmill_1.11_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: no tintmill_1.11_*.deb in $dir"; exit 1; }
deb=${debs[0]}

info=$(dpkg-deb -I "$deb")
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[[ "$(field Package)" == tintmill ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == 1.11 ]] || fail "Version: $(field Version)"
depends=$(field Depends)
# The libraries come from dpkg-shlibdeps (with their versions); the plugin and fonts are ours.
for dep in "libqt6widgets6 (>=" "libqt6gui6 (>=" "libqt6core6 (>=" "libjpeg62-turbo (>=" "libc6 (>=" "libvips42 (" \
           "qt6-qpa-plugins" "qt6-wayland" "libqt6svg6" "fonts-liberation2"; do
  [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/tintmill ./usr/libexec/tintmill/tintmill-desktop ./usr/libexec/tintmill/tintmill-cli \
            ./usr/libexec/tintmill/tintmill-convert ./usr/libexec/tintmill/tintmill-pick \
            ./usr/libexec/tintmill/tintmill-favicon ./usr/libexec/tintmill/tintmill-colour \
            ./usr/share/applications/org.tintmill.Tintmill.desktop \
            ./usr/share/metainfo/org.tintmill.Tintmill.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.tintmill.Tintmill.svg \
            ./usr/share/icons/hicolor/48x48/apps/org.tintmill.Tintmill.png \
            ./usr/share/icons/hicolor/128x128/apps/org.tintmill.Tintmill.png \
            ./usr/share/icons/hicolor/256x256/apps/org.tintmill.Tintmill.png \
            ./usr/share/man/man1/tintmill.1.gz \
            ./usr/share/doc/tintmill/copyright ./usr/share/doc/tintmill/changelog.gz; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing of the build or the tests goes into the package.
extra=$(grep -v -E '/$|^\./usr/(bin/tintmill|libexec/tintmill/tintmill-(desktop|cli|colour|convert|pick|favicon)|share/(applications|metainfo|icons|man)/.*|share/doc/tintmill/(copyright|changelog\.gz))$' <<<"$contents")
[[ -z "$extra" ]] || fail "unexpected files in the package: $extra"

# The files as the source has them, and the one version everywhere it is written.
unpacked=$(mktemp -d /tmp/tintmill-deb.XXXXXX)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked" || fail "dpkg-deb -x"
doc=$unpacked/usr/share/doc/tintmill
cmp -s "$doc/copyright" "$source/debian/copyright" || fail "copyright differs from debian/copyright"
zcat "$doc/changelog.gz" 2>/dev/null | cmp -s - "$source/debian/changelog" || fail "changelog.gz is not debian/changelog"
version=$(field Version)
changelog_version=$(sed -n '1s/^tintmill (\([^)]*\)).*/\1/p' "$source/debian/changelog")
[[ "$changelog_version" == "$version" ]] || fail "debian/changelog's latest entry is $changelog_version, the package $version"
metainfo=$unpacked/usr/share/metainfo/org.tintmill.Tintmill.metainfo.xml
release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[[ "$release" == "$version" ]] || fail "the metainfo's latest release is $release, the package $version"

[[ $failures -eq 0 ]] && echo "package $(basename "$deb"): all checks passed"
exit $((failures > 0))
