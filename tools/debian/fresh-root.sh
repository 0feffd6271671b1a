# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the tools that work in a fresh minimal Debian 12 root (tools/debian/fresh-ci,
# tools/debian/check-package); sourced, not run. Such a tool starts with
#   fresh_root_unshare "$0" "$@"
# which re-runs it as root in a private mount namespace: every mount it makes is invisible to the
# rest of the machine and disappears with it, however it ends. Each root is made new from the
# untouched base system, and removed again by the trap that fresh_root_new sets before any mount.

fresh_root_suite=bookworm
fresh_root_cache=${SHISOKU_ROOT_CACHE:-/var/cache/shisoku-keisan/$fresh_root_suite-minbase.tar.gz}
fresh_root_dirs=()

fresh_root_unshare() {
  [ "$(id -u)" -eq 0 ] || { echo "$(basename "$1"): must run as root" >&2; exit 1; }
  [ -n "${FRESH_ROOT_UNSHARED:-}" ] && return
  FRESH_ROOT_UNSHARED=1 exec unshare --mount --propagation private -- "$@"
}

# This machine's Debian sources, one "URI suite components" line each, e.g.
#   <mirror>/debian/ bookworm main
fresh_root_sources() {
  # shellcheck disable=SC2016 # apt's own $(FIELD) format
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
    awk -v s="$fresh_root_suite" '$2 ~ "^" s "(-updates|-security)?$" {c[$1 " " $2] = c[$1 " " $2] " " $3}
      END {for (k in c) print k c[k]}' | sort
}

# Writes into the folder $1 the certificate authorities this machine trusts beyond those of
# Debian's ca-certificates, such as a proxy's own through which TLS goes: one PEM file each,
# this-machine-N.crt, and all of them in this-machine.pem. They are looked for in the system's
# bundle (what update-ca-certificates added), /usr/local/share/ca-certificates, and the files
# that NODE_EXTRA_CA_CERTS and npm's cafile name; a certificate is Debian's own when a file of
# /usr/share/ca-certificates holds it.
fresh_root_extra_cas() {
  local out=$1 cafile='' f
  local files=(/etc/ssl/certs/ca-certificates.crt "${NODE_EXTRA_CA_CERTS:-}")
  if command -v npm >/dev/null; then cafile=$(npm config get cafile 2>/dev/null || true); fi
  files+=("$cafile")
  while IFS= read -r -d '' f; do files+=("$f"); done < <(find /usr/local/share/ca-certificates -name '*.crt' -print0 2>/dev/null)
  local present=()
  for f in "${files[@]}"; do [ -f "$f" ] && present+=("$f"); done
  local debian=()
  while IFS= read -r -d '' f; do debian+=("$f"); done < <(find /usr/share/ca-certificates -name '*.crt' -print0 2>/dev/null)
  ((${#present[@]})) || return 0
  # A certificate is known by its base64 text without line breaks; the Debian files come first.
  awk -v ndebian="${#debian[@]}" -v out="$out" '
    FNR == 1 { file++ }
    /^-----BEGIN CERTIFICATE-----$/ { body = ""; pem = $0 "\n"; inside = 1; next }
    inside { pem = pem $0 "\n" }
    inside && /^-----END CERTIFICATE-----$/ {
      inside = 0
      if (file <= ndebian) { known[body] = 1; next }
      if (body in known) next
      known[body] = 1
      n++
      printf "%s", pem > (out "/this-machine-" n ".crt")
      printf "%s", pem >> (out "/this-machine.pem")
      next
    }
    inside { body = body $0 }
  ' "${debian[@]}" "${present[@]}"
}

# Unmounts whatever is mounted on or below $1, deepest first, then deletes it without crossing into
# another file system.
fresh_root_remove() {
  local dir=$1 target
  [ -d "$dir" ] || return 0
  findmnt -rn -o TARGET | awk -v d="$dir" '$0 == d || index($0, d "/") == 1' | sort -r |
  while read -r target; do
    umount "$target" 2>/dev/null || umount -l "$target"
  done
  rm -rf --one-file-system "$dir"
}

fresh_root_cleanup() {
  local dir
  for dir in "${fresh_root_dirs[@]}"; do fresh_root_remove "$dir"; done
}

# The untouched base system, made by debootstrap once a week and cached as a tarball.
fresh_root_base() {
  [ -n "$(find "$fresh_root_cache" -mtime -7 2>/dev/null)" ] && return
  local base mirror
  base=$(mktemp -d /var/tmp/fresh-base.XXXXXX)
  fresh_root_dirs+=("$base")
  chmod 755 "$base"
  mirror=$(fresh_root_sources | awk -v s="$fresh_root_suite" '$2 == s {print $1; exit}')
  [ -n "$mirror" ] || { echo "no $fresh_root_suite source in this machine's apt sources" >&2; return 1; }
  echo "Making the base system with debootstrap ($fresh_root_suite, minbase)"
  debootstrap --variant=minbase "$fresh_root_suite" "$base" "$mirror" >"$base.log" 2>&1 ||
    { tail -n 30 "$base.log" >&2; rm -f "$base.log"; return 1; }
  rm -f "$base.log"
  mkdir -p "$(dirname "$fresh_root_cache")"
  tar -C "$base" --numeric-owner -czf "$fresh_root_cache.$$" .
  mv "$fresh_root_cache.$$" "$fresh_root_cache"
  fresh_root_remove "$base"
}

# Makes a fresh root in the folder $fresh_root, and mounts what programs in it need: a proc, a private
# pseudo-terminal instance and a shared-memory folder, nothing of the machine's own /dev or /sys.
# It gets this machine's Debian sources (with updates and security) and name servers, and no
# service starts in it.
fresh_root_new() {
  local root
  trap fresh_root_cleanup EXIT
  "$(dirname "${BASH_SOURCE[0]}")/../need-packages" debootstrap >&2
  fresh_root_base >&2
  root=$(mktemp -d /var/tmp/fresh-root.XXXXXX)
  fresh_root_dirs+=("$root")
  tar -C "$root" --numeric-owner -xpzf "$fresh_root_cache"
  chmod 755 "$root"

  rm -f "$root/etc/apt/sources.list"
  fresh_root_sources | while read -r uri suite components; do
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$components"
  done >"$root/etc/apt/sources.list.d/debian.sources"
  grep -q -- "-security" "$root/etc/apt/sources.list.d/debian.sources" ||
    { echo "this machine's apt sources lack $fresh_root_suite-security" >&2; return 1; }
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  # The certificate authorities this machine trusts beyond Debian's: ca-certificates, once
  # installed in the root, adds the .crt files to its bundle; node and npm take the .pem file
  # (fresh_root_run names it).
  mkdir -p "$root/usr/local/share/ca-certificates"
  fresh_root_extra_cas "$root/usr/local/share/ca-certificates"
  # npm's registry, as this machine's npm is configured, for npm in the root; given to it when it
  # runs, and written nowhere.
  fresh_root_npm_registry=
  if command -v npm >/dev/null; then fresh_root_npm_registry=$(npm config get registry 2>/dev/null || true); fi
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod +x "$root/usr/sbin/policy-rc.d"

  # A mount point of its own, so that a tool run inside can have a private namespace too.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mkdir -p "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  ln -sf pts/ptmx "$root/dev/ptmx"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  # shellcheck disable=SC2034 # the result, for the script that sourced this file
  fresh_root=$root
}

# Runs a command in the root, as root, with a clean environment but for what lets node and npm
# reach npm's registry as on this machine: its certificate authorities and registry setting.
fresh_root_run() {
  local root=$1 npm_env=()
  shift
  [ -f "$root/usr/local/share/ca-certificates/this-machine.pem" ] &&
    npm_env+=(NODE_EXTRA_CA_CERTS=/usr/local/share/ca-certificates/this-machine.pem)
  [ -n "${fresh_root_npm_registry:-}" ] && npm_env+=("npm_config_registry=$fresh_root_npm_registry")
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "${npm_env[@]}" "$@"
}
