# Shared set-up of the two entry scripts: installs the Debian packages that are missing, then
# configures and builds Mosslight in build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${MOSSLIGHT_BUILD_DIR:-$ROOT/build}"

PACKAGES=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-webengine-dev qt6-multimedia-dev qcoro-qt6-dev
    qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6 qt6-svg-dev qt6-translations-l10n
    libsqlite3-dev nlohmann-json3-dev libgl-dev libbenchmark-dev libsdl2-dev libarchive-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    fonts-noto-cjk fonts-noto-color-emoji fonts-material-design-icons-iconfont xvfb xauth
    shared-mime-info xdg-utils desktop-file-utils
)
# What making the Debian package needs (dpkg-shlibdeps); the package test makes one too.
PACKAGE_TOOLS=(dpkg-dev file)
TEST_PACKAGES=("${PACKAGE_TOOLS[@]}" g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64 xdotool clang libclang-rt-14-dev libglib2.0-bin)

install_packages() {
    local wanted=("$@") missing=()
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_mosslight() {
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
    cmake --build "$BUILD_DIR" -j "$(nproc)"
}
