#!/usr/bin/env bash
# Fuzzes the save-file import (reader, JSON decoding, the import's member check) for a bounded time
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer. Fails on any finding.
# FUZZ_SECONDS (default 60) sets the time; the crash input, if any, is left in the build folder.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
FUZZ_BUILD="${MOSSLIGHT_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_TO_RUN="${FUZZ_SECONDS:-60}"

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$ROOT" -B "$FUZZ_BUILD" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DMOSSLIGHT_CORE_ONLY=ON -DMOSSLIGHT_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$FUZZ_BUILD" --target fuzz_save_file -j 2

corpus="$FUZZ_BUILD/corpus/save_file"
mkdir -p "$corpus"
cp -n "$ROOT"/fuzz/corpus/* "$corpus"/ 2>/dev/null || true
log="$FUZZ_BUILD/fuzz_save_file.log"
cd "$FUZZ_BUILD"
set +e
ASAN_OPTIONS=detect_leaks=1 "$FUZZ_BUILD/fuzz_save_file" "$corpus" \
    -dict="$ROOT/fuzz/save_file.dict" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 >"$log" 2>&1
status=$?
set -e
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
echo "fuzz_save_file: ${runs:-?} executions in ${SECONDS_TO_RUN} s, exit status $status"
if [ $status -ne 0 ]; then
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" || tail -30 "$log"
    echo "fuzz_save_file found a fault (log: $log)" >&2
    exit 1
fi
# A fuzzer that never ran an input (it could not start, or read no corpus) found nothing because it
# tried nothing.
if ! [[ "${runs:-0}" =~ ^[0-9]+$ ]] || [ "${runs:-0}" -eq 0 ]; then
    tail -30 "$log"
    echo "fuzz_save_file ran no executions (log: $log)" >&2
    exit 1
fi
echo "fuzz_save_file: no findings"
