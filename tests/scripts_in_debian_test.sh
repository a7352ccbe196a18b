#!/usr/bin/env bash
# scripts/in-debian --root refuses a folder that holds something else, before
# it downloads or deletes anything, and leaves that folder as it was.
# Usage: scripts_in_debian_test.sh
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
. "$here/support/checks.sh"

mkdir -p "$work/photos/2026"
echo keep >"$work/photos/2026/beach.jpg"
status=0
"$here/../scripts/in-debian" --root "$work/photos" trixie true >"$work/out" 2>"$work/err" || status=$?
check "a folder with other files: refused" 2 "$status"
check "a folder with other files: it says why" yes \
  "$(grep -q 'is not a root made by this script' "$work/err" && echo yes || echo no)"
check "a folder with other files: left as it was" keep "$(cat "$work/photos/2026/beach.jpg" 2>/dev/null)"
check "a folder with other files: nothing else said" "" "$(cat "$work/out")"

finish_checks
