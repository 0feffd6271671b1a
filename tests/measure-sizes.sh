#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tools/measure-sizes on made-up trees: one where nothing is built, where every artefact must
# be reported as "not built" and the run must still succeed, and one holding a real (tiny) Debian
# package, a zip, a setup file and a browser site, where every figure must equal what the files
# themselves give (stat, dpkg-deb, gzip -9, brotli and unzip where installed).
#   tests/measure-sizes.sh [tools/measure-sizes]
set -euo pipefail
measure=$(realpath "${1:-$(dirname "$0")/../tools/measure-sizes}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# The line of the report that starts with $1, without its label.
figure() { { grep -F -- "$1" "$work/report" || true; } | head -n1 | sed -E "s/^.{45}//"; }
expect() { # label expected-text
  local got
  got=$(figure "$1")
  [ "$got" = "$2" ] || fail "$1: expected \"$2\", got \"$got\""
}
bytes() { printf '%s bytes' "$1"; }

echo "== nothing built"
mkdir "$work/empty"
"$measure" "$work/empty" >"$work/report" || fail "exit status $? on an empty tree"
cat "$work/report"
for label in 'build-deb/*.deb' 'build-windows/*.zip' 'build-windows/*-setup.exe' 'build-web/site/' \
             'build-web/*.zip'; do
  expect "$label" "not built"
done
[ "$(wc -l <"$work/report")" -eq 5 ] || fail "expected 5 lines for an empty tree"

echo "== everything built"
tree=$work/tree
mkdir -p "$tree/build-deb" "$tree/build-windows" "$tree/build-web/site/js" "$work/pkg/DEBIAN" \
         "$work/pkg/usr/bin" "$work/folder/shisoku-keisan"
head -c 200000 /dev/urandom >"$work/pkg/usr/bin/program"
printf '%s\n' 'Package: sizes-test' 'Version: 1' 'Architecture: all' 'Maintainer: Test <test@invalid>' \
  'Installed-Size: 196' 'Description: a package made up for the size report' >"$work/pkg/DEBIAN/control"
dpkg-deb --build "$work/pkg" "$tree/build-deb/sizes-test_1_all.deb" >/dev/null
text() { head -c "$1" /dev/zero | tr '\0' "$2"; }  # $1 bytes of the letter $2
text 300000 a >"$work/folder/shisoku-keisan/file.txt"
(cd "$work/folder" && cmake -E tar cf "$tree/build-windows/sizes-test-win64.zip" --format=zip shisoku-keisan)
head -c 4321 /dev/urandom >"$tree/build-windows/sizes-test-setup.exe"
text 50000 b >"$tree/build-web/site/index.css"
text 20000 c >"$tree/build-web/site/js/main module.js"
(cd "$tree/build-web" && cmake -E tar cf sizes-test-web.zip --format=zip site)

"$measure" "$tree" >"$work/report" || fail "exit status $? on a full tree"
cat "$work/report"

deb=$tree/build-deb/sizes-test_1_all.deb
deb_size=$(stat -c %s "$deb")
expect "build-deb/sizes-test_1_all.deb" \
  "$(bytes "$deb_size") ($(awk -v n="$deb_size" 'BEGIN { printf "%.1f KiB", n / 1024 }')); installed $(bytes $((196 * 1024))) (196.0 KiB)"

zip=$tree/build-windows/sizes-test-win64.zip
zip_line=$(figure "build-windows/sizes-test-win64.zip")
case $zip_line in "$(bytes "$(stat -c %s "$zip")") ("*) ;; *) fail "zip: got \"$zip_line\"" ;; esac
if command -v unzip >/dev/null; then
  case $zip_line in *"; unpacked $(bytes 300000) (293.0 KiB)") ;; *) fail "zip unpacked: got \"$zip_line\"" ;; esac
fi
expect "build-windows/sizes-test-setup.exe" "$(bytes 4321) (4.2 KiB)"

expect "build-web/site/ (2 files)" "$(bytes 70000) (68.4 KiB)"
gzipped=$(($(gzip -9 -c "$tree/build-web/site/index.css" | wc -c) +
           $(gzip -9 -c "$tree/build-web/site/js/main module.js" | wc -c)))
expect "build-web/site/ each file gzip -9" "$(bytes "$gzipped") ($gzipped B)"
if command -v brotli >/dev/null; then
  brotlied=$(($(brotli -c "$tree/build-web/site/index.css" | wc -c) +
              $(brotli -c "$tree/build-web/site/js/main module.js" | wc -c)))
  expect "build-web/site/ each file brotli" "$(bytes "$brotlied") ($brotlied B)"
else
  expect "build-web/site/ each file brotli" "brotli is not installed"
fi
web_zip=$(figure "build-web/sizes-test-web.zip")
case $web_zip in "$(bytes "$(stat -c %s "$tree/build-web/sizes-test-web.zip")") ("*) ;;
  *) fail "web zip: got \"$web_zip\"" ;; esac
grep -q 'not built' "$work/report" && fail "a built artefact was reported as not built"

if ((failures)); then
  echo "measure-sizes: $failures failures" >&2
  exit 1
fi
echo "measure-sizes: every figure matches the files"
