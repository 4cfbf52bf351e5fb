#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks under a virtual X server, printing every
# figure with its goal. Never part of the test command. The figures depend on the machine and on
# what else runs on it: run it on an otherwise idle machine.
#   ROUNDS=n   runs per start-up figure (default 7)
#   OPEN_ROUNDS=n   runs per game-open figure (default 5)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The game-open probe clicks with xdotool.
install_packages "${PACKAGES[@]}" xdotool
build_mosslight

ROUNDS="${ROUNDS:-7}"
if [ "$(id -u)" -eq 0 ]; then
    # The web engine refuses its sandbox as root.
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
export LC_ALL=C.UTF-8
run_x() {
    xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"
}

echo "== start-up and memory (Mosslight against a bare Qt grid window that reads no files; beside it, one decoding the icons and one with Chinese names)"
run_x "$BUILD_DIR/startup_probe" "$BUILD_DIR/mosslight" "$BUILD_DIR/bare_grid" \
    "$BUILD_DIR/games/gamemore" "$ROUNDS"
echo
echo "== first game open (Mosslight, pointer resting 0.5 s on the card, against a bare web view program)"
run_x "$BUILD_DIR/game_open_probe" "$BUILD_DIR/mosslight" "$BUILD_DIR/bare_web_view" \
    "$BUILD_DIR/games/games/gamemore/2/index.html" "${OPEN_ROUNDS:-5}"
echo
echo "== card paint (one 1280x720 screen of cards)"
run_x "$BUILD_DIR/bench_card_paint" --benchmark_min_time=0.5
echo
echo "== the home with 500 added games (one 1280x720 screen of their cards)"
run_x "$BUILD_DIR/bench_added_games" --benchmark_min_time=0.5
echo
echo "== game open (openGame against a bare web view, same process)"
run_x "$BUILD_DIR/bench_game_open" 15
echo
echo "== save files: large imports and exports, storage collection and settings save with much saved"
"$BUILD_DIR/bench_save_files"
echo
echo "== game tools: the panel, a 1 MB note, a screenshot"
run_x "$BUILD_DIR/bench_game_tools" 15
echo
echo "== game controller: press to the page's keydown, a focus move on the home, idle with a pad"
run_x "$BUILD_DIR/bench_pads" 200
echo
echo "== play history: statistics, a game's page, recording, sorting, at 100,000 sessions"
run_x "$BUILD_DIR/bench_history"
echo
echo "== progress history: reading, keeping, listing and restoring at the 20 MB cap"
run_x "$BUILD_DIR/bench_progress"
echo
echo "== own games: unpacking a 100 MB archive of 5,000 files on a worker thread"
"$BUILD_DIR/bench_game_files"
echo
echo "== sync folder: merging another machine's 20 MB file, writing our own"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench_sync_folder"
echo
echo "== a game page at the display's rate while collections of 10 MB run every 5 s"
run_x "$BUILD_DIR/bench_game_frames" 60
echo
echo "== what the web engine costs a bare window (options for loading it late)"
for mode in web-at-start gl-at-start late-gl-web-view-after-frame; do
    run_x "$BUILD_DIR/startup_probe" "$BUILD_DIR/mosslight" "$BUILD_DIR/bare_grid" \
        "$BUILD_DIR/games/gamemore" "$ROUNDS" --compare "$mode"
done
