#!/usr/bin/env bash
# The Debian package as apt would install it, unpacked into a temporary root:
# its control fields, its file list, the launcher entry and metainfo pointing
# at files it installs, its licence, hardened and stripped programs, and the
# programs run from there: zek-shape answers, and zek-shape-calc shows its
# window on the test display with the class and icons its launcher expects,
# then ends orderly on SIGTERM.
# Usage: install_test.sh PACKAGE_FILE LICENSE_FILE PACKAGE PACKAGE_VERSION VERSION APP_ID
# (the package's version is the program's with the Debian release it is for)
set -uo pipefail
deb="$1"
license="$2"
package="$3"
package_version="$4"
version="$5"
id="$6"
root="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$root"' EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/checks.sh"

if ! dpkg-deb -x "$deb" "$root"; then
  echo "FAIL cannot unpack $deb"
  exit 1
fi

# control fields: library dependencies found by dpkg-shlibdeps, and those it cannot see
field() { dpkg-deb -f "$deb" "$1"; }
check "package name" "$package" "$(field Package)"
check "version" "$package_version" "$(field Version)"
check "the version names the release built for" yes \
  "$(yes_if grep -qE "^$version~deb[0-9]+u[0-9]+\$" <<<"$package_version")"
depends="$(field Depends)"
for wanted in "fonts-wqy-microhei | fonts-wqy-zenhei | fonts-noto-cjk" qt6-translations-l10n \
  "libqt6widgets6 (>=" "libc6 (>="; do
  check "Depends names $wanted" yes "$(yes_if grep -qF "$wanted" <<<"$depends")"
done
check "Recommends the sound library and Qt's Wayland plugin" "libasound2t64 | libasound2, qt6-wayland" "$(field Recommends)"
description="$(field Description)"
check "the long description does not repeat the summary" no \
  "$(yes_if grep -qxF " $(head -n 1 <<<"$description")" <<<"$description")"

# exactly these files, no test program or build leftover
expected="./usr/bin/zek-shape
./usr/bin/zek-shape-calc
./usr/share/applications/$id.desktop
./usr/share/doc/$package/changelog.gz
./usr/share/doc/$package/copyright
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/man/man1/zek-shape-calc.1.gz
./usr/share/man/man1/zek-shape.1.gz
./usr/share/metainfo/$id.metainfo.xml"
check "file list" "$expected" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)"

# the launcher entry: its program and icon are installed files
desktop="$root/usr/share/applications/$id.desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
exec_line="$(key Exec)"
check "Exec has no field codes" no "$(yes_if grep -q '%' <<<"$exec_line")"
check "Exec is an installed program" yes "$(yes_if test -x "$root/usr/bin/$exec_line")"
check "Icon is the application id" "$id" "$(key Icon)"
for size in 32 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x$size/apps/$(key Icon).png"
  check "Icon at $size px is a $size x $size PNG" yes \
    "$(yes_if grep -q "PNG image data, $size x $size," <<<"$(file -b "$icon" 2>&1)")"
done

# the metainfo names the same id, launcher and programs
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
tag() { sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$metainfo"; }
check "metainfo id matches the desktop file" "$(basename "$desktop" .desktop)" "$(tag id)"
check "metainfo launchable is the desktop file" "$(basename "$desktop")" "$(tag launchable)"
check "metainfo provides both programs" "zek-shape-calc zek-shape " "$(tag binary | tr '\n' ' ')"
for binary in $(tag binary); do
  check "metainfo provides $binary, an installed program" yes \
    "$(yes_if test -x "$root/usr/bin/$binary")"
done
check "metainfo release is the version" "$version" \
  "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")"

# the copyright file carries the LICENSE file's holder and text
copyright="$root/usr/share/doc/$package/copyright"
check "copyright holder as in LICENSE" "$(sed -n 's/^Copyright (c) //p' "$license")" \
  "$(awk '/^Files: \*$/ {f = 1} f && /^Copyright: / {sub(/^Copyright: /, ""); print; exit}' \
    "$copyright")"
check "copyright licence text as in LICENSE" "$(sed '1,/^Copyright (c) /d' "$license" | sed '1d')" \
  "$(awk '/^License: Expat$/ {f = 1; next} f && /^$/ {exit} f' "$copyright" |
    sed -e 's/^ //' -e 's/^\.$//')"
check "changelog names this version" "$package ($package_version) unstable; urgency=medium" \
  "$(zcat "$root/usr/share/doc/$package/changelog.gz" | head -n 1)"
for page in zek-shape-calc zek-shape; do
  check "man page $page is section 1" yes \
    "$(yes_if zgrep -q "^\.TH ZEK\\\\-SHAPE.* 1 " "$root/usr/share/man/man1/$page.1.gz")"
done

# the programs: stripped, hardened (read-only relocations bound at start, position-independent)
for program in zek-shape-calc zek-shape; do
  binary="$root/usr/bin/$program"
  check "$program is stripped" yes "$(yes_if grep -q ', stripped' <<<"$(file -b "$binary")")"
  check "$program binds now" yes "$(yes_if grep -q 'BIND_NOW' <<<"$(readelf -d "$binary")")"
  check "$program has RELRO" yes "$(yes_if grep -q 'GNU_RELRO' <<<"$(readelf -lW "$binary")")"
  check "$program is position-independent" yes \
    "$(yes_if grep -q 'DYN (Position-Independent' <<<"$(readelf -h "$binary")")"
done
check "zek-shape links no Qt" no \
  "$(yes_if grep -q 'libQt6' <<<"$(readelf -d "$root/usr/bin/zek-shape")")"

check "zek-shape --version" "zek-shape $version" "$("$root/usr/bin/zek-shape" --version)"
check "zek-shape looks up" 101 "$("$root/usr/bin/zek-shape" Weapon2.wzl 1200)"

# the window program, from the unpacked root, on the test display
QT_QPA_PLATFORM=xcb "$root/usr/bin/$exec_line" 2>"$root/stderr" &
pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^ZEK_装备外观计算器 V1.1$' \
  2>/dev/null | head -n 1)"
check "the window shows" yes "$([ -n "$window" ] && echo yes || echo no)"
if [ -n "$window" ]; then
  # WM_CLASS is "instance", "class": the launcher's StartupWMClass names the class.
  check "WM_CLASS matches StartupWMClass" "\"$(key StartupWMClass)\"" \
    "$(xprop -id "$window" WM_CLASS | sed 's/.*, //')"
  icons="$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
  check "the window offers its icon at 32, 64 and 128 px" \
    "Icon (32 x 32) Icon (64 x 64) Icon (128 x 128) " "$icons"
fi
kill -TERM "$pid"
status=timeout
for _ in $(seq 200); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    status=$?
    break
  fi
  sleep 0.05
done
[ "$status" = timeout ] && kill -9 "$pid" 2>/dev/null
pid=""
check "SIGTERM ends it with exit code 0" 0 "$status"
check "nothing on standard error" "" "$(cat "$root/stderr")"

finish_checks
