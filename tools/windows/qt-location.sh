# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Where the Windows build of Qt lives; sourced, not run. It is built from the same Debian source
# version as the Linux Qt on this machine, whose moc, rcc and uic it uses, and kept outside the
# source tree in a folder named after that version, so every checkout of the project shares it.
#   qt_version   the Debian source version, e.g. 6.4.2+dfsg-10
#   qt_prefix    the installed Qt for x86_64-w64-mingw32
#   qt_host_cmake_dir   the Linux Qt's CMake packages, which the cross build takes its tools from

qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null) ||
  { echo "qt6-base-dev-tools is not installed" >&2; return 1; }
qt_cache=${SHISOKU_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shisoku-keisan}
# shellcheck disable=SC2034 # for the scripts that source this file
qt_prefix=$qt_cache/qt6-base-$qt_version-mingw-w64
# shellcheck disable=SC2034 # for the scripts that source this file
qt_host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)/cmake
