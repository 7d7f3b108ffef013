#!/usr/bin/env bash
# The Debian packages, end to end: builds them, checks them (version, lintian,
# the desktop entry, the manual pages), installs them into a fresh Debian 12
# root, runs the programs there, purges them and checks that no file is left.
#   tests/deb/test-deb.sh [OUT]   (default build-deb; the root needs root)
# The fresh root is copied from a cached debootstrap base:
# $FRESH_BASE (default $TMPDIR/zelt-fresh-base) when it is there, else
# OUT/fresh-base, made on the first run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-build-deb}
[[ $out == /* ]] || out=$root/$out
cd "$root"
SECONDS=0
fail() {
  echo "test-deb: FAIL: $*" >&2
  exit 1
}
step() { echo "test-deb: $*"; }

# --- the version check refuses a tree whose versions disagree -------------
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelt-deb-check.XXXXXX")
run=""
cleanup() {
  rm -rf "$scratch"
  [[ -n $run ]] || return 0
  for m in dev proc sys; do umount -l "$run/root/$m" 2>/dev/null || true; done
  # Never delete through a mount that is still there (the host's /dev).
  if grep -q " $run/" /proc/mounts; then
    echo "test-deb: $run still has mounts; left in place" >&2
  else
    rm -rf --one-file-system "$run"
  fi
}
trap cleanup EXIT
trap "exit 130" INT TERM HUP

version=$(tools/check-deb-version)
mkdir -p "$scratch/debian" "$scratch/doc"
# what is changed | the expected complaint
cases=(
  "debian/changelog|debian/changelog is at 9.9.9"
  "doc/zelt.1|zelt.1 does not name zelt $version"
  "doc/zelt-window.1|zelt-window.1 does not name zelt $version"
)
for c in "${cases[@]}"; do
  IFS='|' read -r changed complaint <<<"$c"
  cp CMakeLists.txt "$scratch/"
  cp debian/changelog "$scratch/debian/"
  cp doc/*.1 "$scratch/doc/"
  if [[ $changed == debian/changelog ]]; then
    sed -i "1s/($version)/(9.9.9)/" "$scratch/$changed"
  else
    sed -i "1s/\"zelt $version\"/\"zelt 9.9.9\"/" "$scratch/$changed"
  fi
  if err=$(tools/check-deb-version "$scratch" 2>&1); then
    fail "the version check passes a tree with $changed at 9.9.9"
  fi
  [[ $err == *"$complaint"* ]] || fail "the version check on $changed says: $err"
done

# --- build and check the packages -------------------------------------------
tools/build-deb "$out"
debs=("$out/zelt_${version}_"*.deb "$out/zelt-window_${version}_"*.deb)
changes=("$out/zelt_${version}_"*.changes)
for f in "${debs[@]}" "${changes[@]}"; do [[ -f $f ]] || fail "no $f"; done
web=("$out/zelt-web_${version}_all.deb")
[[ -f ${web[0]} ]] || web=()

step "lintian"
status=0
report=$(lintian --fail-on error,warning --display-info --show-overrides "${changes[@]}" 2>&1) || status=$?
grep -v '^running with root privileges' <<<"$report" || true
((status == 0)) || fail "lintian reports errors or warnings (status $status)"

step "desktop-file-validate, man --warnings"
report=$(desktop-file-validate data/zelt.desktop 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
for page in doc/*.1; do
  report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $report ]] || fail "man --warnings $page: $report"
done

depends=$(dpkg-deb -f "${debs[0]}" Depends)
[[ $depends != *sdl* ]] || fail "zelt depends on SDL: $depends"
# libpng is opened at the first picture, so the dependency is written out.
[[ $depends == *libpng16-16* ]] || fail "zelt does not depend on libpng16-16: $depends"
step "the libraries loaded at every start"
mkdir "$scratch/unpacked"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$scratch/unpacked"; done
tests/link/needed.sh '^lib(png|z|tinfo)[.0-9]*so|^lib(stdc\+\+|gcc_s)[.]so' \
  "$scratch/unpacked/usr/bin/zelt" "$scratch/unpacked/usr/bin/zelt-window" || fail "see above"
exec_line=$(dpkg-deb --fsys-tarfile "${debs[1]}" | tar -xOf - ./usr/share/applications/zelt.desktop |
  sed -n 's/^Exec=//p')
[[ $exec_line == zelt-window* ]] || fail "the desktop entry starts '$exec_line', not the window program"
built=$SECONDS

# --- install, run and purge them in a fresh Debian 12 root -----------------
if [[ $(id -u) != 0 ]]; then
  echo "test-deb: SKIP: installing into a fresh root needs root (chroot, mounts)"
  exit 77
fi
base=${FRESH_BASE:-${TMPDIR:-/tmp}/zelt-fresh-base}
if [[ ! -x $base/bin/bash ]]; then
  base=$out/fresh-base
  if [[ ! -x $base/bin/bash ]]; then
    mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    step "debootstrap bookworm into $base (log: $base.log)"
    rm -rf "$base.new"
    debootstrap --variant=minbase bookworm "$base.new" "${mirror:-http://deb.debian.org/debian}" \
      >"$base.log" 2>&1 || fail "debootstrap failed, see $base.log"
    mv "$base.new" "$base"
  fi
fi
run=$(mktemp -d "${TMPDIR:-/tmp}/zelt-deb-run.XXXXXX")
step "fresh root from $base"
cp -a "$base" "$run/root"
mkdir "$run/root/zelt-test"
cp "${debs[@]}" "${web[@]}" tests/deb/in-root.sh "$run/root/zelt-test/"
cp /etc/resolv.conf "$run/root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$run/root/proc"
mount --rbind /dev "$run/root/dev"
mount -t sysfs sys "$run/root/sys"
chroot "$run/root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash /zelt-test/in-root.sh "$version" || fail "in the fresh root (above)"
echo "test-deb: passed: built and checked in ${built}s, installed, run and purged in $((SECONDS - built))s"
