# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shared by the Windows build scripts; sourced, not run.
#   win_build        the cross-build folder (build-windows, or SHISOKU_WINDOWS_BUILD_DIR)
#   win_stage        the program's folder as shipped, before it is zipped
#   win_runtime_dlls the MinGW-w64 runtime libraries the program and Qt load
#   win_fresh_prefix FOLDER   makes FOLDER a fresh Wine prefix and exports WINEPREFIX
#   win_stop_wine             ends what still runs in that prefix
#   win_start_display [DPI]   starts a private Xvfb server and exports DISPLAY; stopped on exit

win_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
win_build=${SHISOKU_WINDOWS_BUILD_DIR:-$win_root/build-windows}
win_stage=$win_build/stage/shisoku-keisan
win_triple=x86_64-w64-mingw32

win_runtime_dlls=()
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  win_runtime_dlls+=("$("$win_triple-g++-posix" -print-file-name="$dll")")
done

# Wine quietly, without offering to download Mono or Gecko, which nothing here uses.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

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
# Wine's windows need an X server: a private one, at 96 dpi unless a resolution is given.
win_start_display() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 2560x1600x24 -dpi "${1:-96}" 3>"$fifo" >/dev/null 2>&1 &
  win_display_pid=$!
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=:$number
  trap win_stop_display EXIT
}
