#!/usr/bin/env bash
# Installs what is missing, builds Mosslight and makes its Debian package,
# build/mosslight_<version>_amd64.deb, which `apt-get install ./build/mosslight_…_amd64.deb` installs.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${PACKAGES[@]}" "${PACKAGE_TOOLS[@]}"
build_mosslight

cd "$BUILD_DIR"
cpack -G DEB -C RelWithDebInfo
ls "$BUILD_DIR"/mosslight_*_amd64.deb
