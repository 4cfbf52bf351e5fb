#!/usr/bin/env bash
# The Windows-only parts of the program compile with MinGW-w64: the platform code (kept free of Qt)
# and the resource script with its icon and manifest.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

CXX=x86_64-w64-mingw32-g++
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
    CXX=x86_64-w64-mingw32-g++-posix
fi
for src in host_win.cpp host_args.cpp; do
    "$CXX" -std=c++20 -Wall -Wextra -Werror -municode -c "$ROOT/host/$src" -I "$ROOT/host" -o "$OUT/${src%.cpp}.o"
done
x86_64-w64-mingw32-windres -I "$ROOT/host" "$ROOT/host/mosslight.rc" -O coff -o "$OUT/mosslight.res"
echo "Windows host sources and resources compile with MinGW-w64."
