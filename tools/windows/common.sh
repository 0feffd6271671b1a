# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# What every Windows build script and check shares; sourced, not run. The facts are written
# here once:
#   win_root         the source tree
#   win_version      the program's version, as CMakeLists.txt's project() gives it (4.0)
#   win_title        the title of the program's window, by which the setup and the checks find a
#                    running copy (the window sets it from core/layout.h)
#   win_build        the cross-build folder (build-windows, or SHISOKU_WINDOWS_BUILD_DIR)
#   win_stage        the program's folder as shipped, before it is zipped
#   win_zip, win_setup   the zip and the setup that tools/bootstrap windows leaves in win_build
#   win_triple       the MinGW-w64 target
#   win_runtime_dlls the MinGW-w64 runtime libraries the program and Qt load (where the cross
#                    compiler is installed)
# and the helpers:
#   win_fresh_prefix FOLDER   makes FOLDER a fresh Wine prefix and exports WINEPREFIX
#   win_stop_wine             ends what still runs in that prefix
#   win_start_display [DPI [SCREEN]]   starts a private Xvfb server (96 dpi, a 2560x1600 screen
#                             unless given) and exports DISPLAY; win_stop_display stops it, and
#                             so does the script's end
#   win_at_exit FUNCTION      runs FUNCTION when the script ends (the last one given first)

win_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
win_version=$(sed -nE 's/^project\(shisoku-keisan VERSION ([0-9.]+).*/\1/p' "$win_root/CMakeLists.txt")
[ -n "$win_version" ] || { echo "no project version in $win_root/CMakeLists.txt" >&2; return 1; }
# shellcheck disable=SC2034 # for the scripts that source this file
win_title=$(sed -n 's/.*WindowTitle\[\] = "\(.*\)";.*/\1/p' "$win_root/core/layout.h")
[ -n "$win_title" ] || { echo "no window title in $win_root/core/layout.h" >&2; return 1; }
win_build=${SHISOKU_WINDOWS_BUILD_DIR:-$win_root/build-windows}
# shellcheck disable=SC2034 # for the scripts that source this file
win_stage=$win_build/stage/shisoku-keisan
# shellcheck disable=SC2034 # for the scripts that source this file
win_zip=$win_build/shisoku-keisan-$win_version-win64.zip
# shellcheck disable=SC2034 # for the scripts that source this file
win_setup=$win_build/shisoku-keisan-$win_version-setup.exe
win_triple=x86_64-w64-mingw32

win_runtime_dlls=()
if command -v "$win_triple-g++-posix" >/dev/null; then
  for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    win_runtime_dlls+=("$("$win_triple-g++-posix" -print-file-name="$dll")")
  done
fi

# Wine quietly, without offering to download Mono or Gecko, which nothing here uses.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

win_exit_actions=()
win_run_exit_actions() {
  local action
  for action in "${win_exit_actions[@]}"; do "$action"; done
}
win_at_exit() {
  local action
  for action in "${win_exit_actions[@]}"; do [ "$action" != "$1" ] || return 0; done
  win_exit_actions=("$1" "${win_exit_actions[@]}")
  trap win_run_exit_actions EXIT
}

win_fresh_prefix() {
  rm -rf "$1"
  mkdir -p "$1"
  export WINEPREFIX=$1
  wineboot --init >/dev/null 2>&1
  wineserver --wait
}

# Ends the prefix's Wine processes (services Wine started for the programs), if any are left.
win_stop_wine() {
  wineserver --kill >/dev/null 2>&1 || true
}

win_display_pid=
win_stop_display() {
  if [ -n "$win_display_pid" ]; then
    kill "$win_display_pid" 2>/dev/null || true
    wait "$win_display_pid" 2>/dev/null || true
  fi
  win_display_pid=
}
# Wine's windows need an X server: a private one, with no window manager.
win_start_display() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "${2:-2560x1600}x24" -dpi "${1:-96}" 3>"$fifo" >/dev/null 2>&1 &
  win_display_pid=$!
  win_at_exit win_stop_display
  read -r number <"$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$number
}
