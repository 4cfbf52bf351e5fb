#!/usr/bin/env bash
# The Windows-only parts of the program, checked on Linux:
# - every Windows source (*_win.cpp) that needs no Qt, directly or through the project's headers it
#   includes, compiles with MinGW-w64 with warnings as errors; so does the resource script with its
#   icon and manifest;
# - small Windows test programs (tests/windows/) run the registry and command-line code under Wine:
#   the save-file type's registration, read back through the registry API and with `reg query`, and
#   the conversion of the UTF-16 command line.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$(mktemp -d)"
# Wine's server outlives the programs it ran; it is stopped before its prefix is removed.
trap 'WINEPREFIX="$OUT/prefix" wineserver -k >/dev/null 2>&1; WINEPREFIX="$OUT/prefix" wineserver -w >/dev/null 2>&1; rm -rf "$OUT"' EXIT
started=$SECONDS

CXX=x86_64-w64-mingw32-g++
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
    CXX=x86_64-w64-mingw32-g++-posix
fi
INCLUDES=(-I "$ROOT/app" -I "$ROOT/host")
FLAGS=(-std=c++20 -Wall -Wextra -Werror -municode "${INCLUDES[@]}")

# True when the file, or a project header it includes (followed to the end), includes a Qt header.
needs_qt() {
    local file=$1 seen=$2 header dir candidate
    grep -q '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" && return 0
    dir="$(dirname "$file")"
    while IFS= read -r header; do
        for candidate in "$dir/$header" "$ROOT/app/$header" "$ROOT/host/$header"; do
            [ -f "$candidate" ] || continue
            candidate="$(realpath "$candidate")"
            case " $seen " in *" $candidate "*) break ;; esac
            seen="$seen $candidate"
            needs_qt "$candidate" "$seen" && return 0
            break
        done
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    return 1
}

compiled=()
while IFS= read -r src; do
    if needs_qt "$src" ""; then
        echo "skipped (needs Qt): ${src#"$ROOT"/}"
        continue
    fi
    "$CXX" "${FLAGS[@]}" -c "$src" -o "$OUT/$(basename "${src%.cpp}").o"
    compiled+=("${src#"$ROOT"/}")
done < <(find "$ROOT/app" "$ROOT/host" -name '*_win.cpp' | sort)
"$CXX" "${FLAGS[@]}" -c "$ROOT/host/host_args.cpp" -o "$OUT/host_args.o"
x86_64-w64-mingw32-windres -I "$ROOT/host" "$ROOT/host/mosslight.rc" -O coff -o "$OUT/mosslight.res"
echo "compiled with MinGW-w64: ${compiled[*]} host/host_args.cpp host/mosslight.rc"
for required in host/host_win.cpp host/host_args_win.cpp app/savedata/file_association_win.cpp; do
    case " ${compiled[*]} " in
        *" $required "*) ;;
        *) echo "$required was not compiled: it must stay free of Qt" >&2; exit 1 ;;
    esac
done

# The test programs: static, so that Wine needs no MinGW runtime.
LINK=(-std=c++20 -Wall -Wextra -Werror "${INCLUDES[@]}" -static -static-libgcc -static-libstdc++)
"$CXX" "${LINK[@]}" "$ROOT/tests/windows/test_file_association.cpp" "$OUT/file_association_win.o" \
    -ladvapi32 -lshell32 -o "$OUT/test_file_association.exe"
"$CXX" "${LINK[@]}" "$ROOT/tests/windows/test_host_args.cpp" "$OUT/host_args_win.o" \
    -lshell32 -o "$OUT/test_host_args.exe"

WINE=wine
command -v wine >/dev/null 2>&1 || WINE=wine64
export WINEPREFIX="$OUT/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
"$WINE" wineboot --init >/dev/null 2>&1 || true
"$WINE" "$OUT/test_host_args.exe"
"$WINE" "$OUT/test_file_association.exe"

# The same keys and values as the registry's own tool exports them (a .reg file, UTF-16): nothing
# more, nothing less.
exported() {
    "$WINE" reg export "$1" "$OUT/export.reg" /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$OUT/export.reg" | tr -d '\r' | sed '${/^$/d}'
}
expect_export() {
    local key=$1 expected=$2 got
    got="$(exported "$key")"
    if [ "$got" != "$expected" ]; then
        echo "reg export $key differs:" >&2
        diff <(echo "$expected") <(echo "$got") >&2 || true
        exit 1
    fi
}
program='C:\\Program Files\\Moss & Light ^ 100%\\苔光\\mosslight.exe'
expect_export 'HKCU\Software\Classes\.mox' 'Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Classes\.mox]
@="Mosslight.MOXFile"'
expect_export 'HKCU\Software\Classes\Mosslight.MOXFile' "Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Classes\\Mosslight.MOXFile]
@=\"Mosslight存档文件\"

[HKEY_CURRENT_USER\\Software\\Classes\\Mosslight.MOXFile\\DefaultIcon]
@=\"$program,0\"

[HKEY_CURRENT_USER\\Software\\Classes\\Mosslight.MOXFile\\shell]

[HKEY_CURRENT_USER\\Software\\Classes\\Mosslight.MOXFile\\shell\\open]

[HKEY_CURRENT_USER\\Software\\Classes\\Mosslight.MOXFile\\shell\\open\\command]
@=\"\\\"$program\\\" \\\"%1\\\"\""
echo "Windows sources compile with MinGW-w64; the registration and the command line pass under Wine ($((SECONDS - started)) s)."
