#!/usr/bin/env bash
# Installs the .deb into a clean Debian 12 made here with debootstrap, the way a user would
# (`apt install ./tintmill_*.deb`), then runs `tintmill --version` and starts the desktop on an
# Xvfb inside the same system and takes a screenshot of it.
#
# Usage (as root): tools/try-deb-in-chroot.sh [DEB]
#   DEB               the package, by default build/tintmill_*.deb (`make package`)
#   TINTMILL_MIRROR   the Debian mirror, by default the first one apt's own sources name
#   TINTMILL_SHOT     where the screenshot goes, by default /tmp/tintmill-chroot-main-menu.png
#   TINTMILL_KEEP=1   keep the chroot afterwards (it is printed), else it is removed
#
# It downloads a whole base system and takes a few minutes, so nothing runs it by itself: not
# `make test` and not CI (where CI is set it stops unless TINTMILL_CHROOT_IN_CI=1).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [[ -n ${CI:-} && ${TINTMILL_CHROOT_IN_CI:-} != 1 ]]; then
  echo "try-deb-in-chroot: not run in CI (set TINTMILL_CHROOT_IN_CI=1 to run it)"
  exit 0
fi
[[ $(id -u) -eq 0 ]] || { echo "try-deb-in-chroot: needs root (debootstrap, chroot, mount)" >&2; exit 1; }

if [[ $# -gt 0 ]]; then
  deb=$(realpath "$1")
else
  debs=("$here"/build/tintmill_*.deb)
  deb=${debs[0]}
fi
[[ -f $deb ]] || { echo "try-deb-in-chroot: no package $deb (run make package)" >&2; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
shot=${TINTMILL_SHOT:-/tmp/tintmill-chroot-main-menu.png}

mirror=${TINTMILL_MIRROR:-}
if [[ -z $mirror ]]; then
  # deb822 sources (URIs:) first, then one-line ones; the first plain Debian archive wins.
  mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's/^URIs:[[:space:]]*//p' \
             | tr ' ' '\n' | grep -E '/debian/?$' | head -n1 || true)
  [[ -n $mirror ]] || mirror=$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\/debian\/\?\)[[:space:]].*/\2/p' \
                                 /etc/apt/sources.list 2>/dev/null | head -n1 || true)
  mirror=${mirror:-http://deb.debian.org/debian}
fi

for tool in debootstrap convert; do
  command -v $tool >/dev/null && continue
  package=$tool
  [[ $tool == convert ]] && package=imagemagick
  echo "== installing $package on this machine"
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $package
done

root=$(mktemp -d /var/tmp/tintmill-chroot.XXXXXX)
chmod 755 "$root"  # the system's /, which its users must be able to enter
mounted=()
xvfb_pid=""
cleanup() {
  set +e
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  # Whatever still runs inside (the desktop, a stray helper) goes before the mounts do.
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [[ $(readlink "/proc/$pid/root" 2>/dev/null) == "$root" ]] && kill "$pid" 2>/dev/null
  done
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  if [[ ${TINTMILL_KEEP:-} == 1 ]]; then
    echo "the chroot stays in $root"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
                   DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== debootstrap bookworm from $mirror into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 \
  || { tail -n 20 "$root.log"; echo "try-deb-in-chroot: debootstrap failed" >&2; exit 1; }
rm -f "$root.log"
for fs in proc sys dev dev/pts; do
  case $fs in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sysfs "$root/sys" ;;
    *) mount --bind "/$fs" "$root/$fs" ;;
  esac
  mounted+=("$root/$fs")
done

echo "== apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >/dev/null
if ! in_root sh -c "cd /tmp && apt install -y ./$(basename "$deb")" >"$root/tmp/apt.log" 2>&1; then
  tail -n 20 "$root/tmp/apt.log"
  echo "try-deb-in-chroot: apt install failed" >&2
  exit 1
fi
grep -E 'newly installed|^Setting up tintmill' "$root/tmp/apt.log"
in_root dpkg-query -W -f='${Status}\n' tintmill | grep -qx 'install ok installed' \
  || { echo "try-deb-in-chroot: tintmill is not installed" >&2; exit 1; }

echo "== tintmill --version"
got=$(in_root tintmill --version)
echo "$got"
[[ $got == "tintmill $version" ]] || { echo "try-deb-in-chroot: expected tintmill $version" >&2; exit 1; }

# Before anything else comes in: every library the programs and Qt's X11 and Wayland platform
# plugins load is there from the package's own Depends.
missing=$(in_root sh -c 'for f in /usr/bin/tintmill /usr/libexec/tintmill/* \
                                  /usr/lib/*/qt6/plugins/platforms/*.so; do ldd "$f"; done' | grep 'not found' || true)
[[ -z $missing ]] || { echo "try-deb-in-chroot: libraries missing: $missing" >&2; exit 1; }
echo "every library the programs and the platform plugins load is installed"

echo "== the desktop on an Xvfb inside the chroot"
in_root apt-get install -y -q --no-install-recommends xvfb x11-utils x11-apps >/dev/null
in_root useradd --create-home tester
# X clients try the abstract socket first, and that name space is shared with the machine
# outside: with -displayfd the server takes the first number free both in here and out there,
# so the desktop cannot land on a display of the machine's own.
in_root sh -c 'exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>/tmp/xvfb-display' >/dev/null 2>&1 &
xvfb_pid=$!
number=""
for _ in $(seq 100); do
  number=$(cat "$root/tmp/xvfb-display" 2>/dev/null || true)
  [[ -n $number ]] && break
  sleep 0.2
done
[[ -n $number ]] || { echo "try-deb-in-chroot: Xvfb did not start" >&2; exit 1; }
display=:$number
echo "Xvfb on $display"
mkdir -m 700 "$root/tmp/tester-runtime"
in_root chown tester:tester /tmp/tester-runtime
chroot --userspec=tester:tester "$root" env -i PATH=/usr/bin:/bin HOME=/home/tester LANG=C.UTF-8 \
  DISPLAY=$display XDG_RUNTIME_DIR=/tmp/tester-runtime tintmill >"$root/tmp/tintmill.log" 2>&1 &
# The main menu is the one mapped top-level window of class tintmill.
window=""
for _ in $(seq 100); do
  window=$(in_root xwininfo -display $display -root -tree 2>/dev/null \
             | awk '/"Tintmill": \("tintmill" "Tintmill"\)/ {print $1; exit}' || true)
  [[ -n $window ]] && in_root xwininfo -display $display -id "$window" | grep -q 'IsViewable' && break
  window=""
  sleep 0.2
done
sleep 1  # the first paint after the window is mapped
in_root xwd -display $display -root -silent >"$root/tmp/shot.xwd"
convert "xwd:$root/tmp/shot.xwd" "$shot"
echo "screenshot: $shot"
if [[ -s $root/tmp/tintmill.log ]]; then
  echo "tintmill's stderr:"
  sed 's/^/  /' "$root/tmp/tintmill.log"
fi
[[ -n $window ]] || { echo "try-deb-in-chroot: no Tintmill window appeared" >&2; exit 1; }
in_root xwininfo -display $display -id "$window" | grep -E 'Window id|Absolute|Width|Height|Map State'
echo "tintmill $version installed and ran in a clean Debian 12"
