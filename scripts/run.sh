#!/usr/bin/env bash
# Installs what is missing, builds and starts Mosslight. Arguments are passed to the program
# (for example a .mox save file to import).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${PACKAGES[@]}"
build_mosslight

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Mosslight is built ($BUILD_DIR/mosslight) but there is no display to show it on:" >&2
    echo "start it from a desktop session (DISPLAY or WAYLAND_DISPLAY must be set)." >&2
    exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
    echo "Warning: running as root; the web engine cannot use its sandbox as root, so it is switched off" >&2
    echo "for this run (QTWEBENGINE_DISABLE_SANDBOX=1). Start Mosslight as a normal user to keep it." >&2
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "$BUILD_DIR/mosslight" "$@"
