#!/usr/bin/env bash
# Runs COMMAND on a private Xvfb under WINDOW_MANAGER (openbox or mutter):
# the tests that depend on the window manager run again under another one than
# the shared display's. WINDOW_MANAGER is exported as ZEK_TEST_WINDOW_MANAGER,
# for the X servers a test starts itself.
# Usage: under_window_manager.sh WINDOW_MANAGER COMMAND...
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
start_virtual_display "$1" || exit 1
export ZEK_TEST_WINDOW_MANAGER="$1"
shift
"$@"
