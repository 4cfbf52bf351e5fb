#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (window and web-view tests under
# a virtual X server), then the platform checks.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_mosslight

export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$BUILD_DIR"
# -noreset: the X server would reset when its last client leaves, and a test that ends one copy of
# the program and starts the next would now and then find the display refusing it.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --output-on-failure --no-tests=error -j 2 --timeout 600

for check in "$ROOT"/scripts/checks/*.sh; do
    [ -e "$check" ] || continue
    echo "== $(basename "$check")"
    bash "$check"
done
echo "All tests passed."
