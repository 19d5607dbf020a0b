# Sourced by .ci/run: fresh Debian roots, made with mmdebstrap from the Debian mirror this
# machine's apt already uses, and commands run inside them with the mounts a desktop
# program and its tests need. The mounts live in a mount namespace of their own, so they
# go when the command ends, however it ends, and never show on the machine itself.

# The mirror of the machine's own Debian release, as apt's sources name it (deb822
# .sources files first, then one-line .list files); the security archive is not one.
sdvig_mirror() {
  local codename f uri
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk -v suite="$codename" 'BEGIN { RS = ""; FS = "\n" }
      { uris = ""; found = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) uris = $i
          if ($i ~ /^Suites:/ && (" " $i " ") ~ (" " suite " ")) found = 1
        }
        if (found && uris != "") { split(uris, u, /[ \t]+/); print u[2]; exit } }' "$f")
    [ -n "$uri" ] && { echo "${uri%/}"; return 0; }
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    uri=$(sed -n -E "s/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+$codename[[:space:]].*/\2/p" "$f" | head -n 1)
    [ -n "$uri" ] && { echo "${uri%/}"; return 0; }
  done
  return 1
}

# Whether the mirror answers for a release.
sdvig_mirror_reachable() { # mirror suite
  curl -fsS --max-time 30 --retry 2 -o /dev/null "$1/dists/$2/InRelease"
}

# A fresh root with apt in it, and a machine id of its own (D-Bus wants one).
sdvig_root_make() { # folder suite mirror [packages, comma-separated]
  mmdebstrap --quiet --variant=apt --include="ca-certificates${4:+,$4}" \
    --aptopt='Acquire::Retries "3"' "$2" "$1" "deb $3 $2 main"
  tr -d - </proc/sys/kernel/random/uuid >"$1/etc/machine-id"
}

# Runs a command as root inside the root, with /proc, /sys, /dev (with /dev/pts and its
# own /dev/shm), its own /run, and the machine's /tmp, so that X displays and their lock
# files are counted once for the machine and the root alike.
sdvig_root_run() { # folder command...
  local root=$1
  shift
  unshare --mount --propagation private -- /bin/bash -euc '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    mount -t tmpfs -o mode=755,nosuid,nodev run "$root/run"
    mount --bind /tmp "$root/tmp"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  ' sdvig-root "$root" "$@"
}

# Copies the project's files (those git knows, and new ones it does not ignore).
sdvig_copy_tree() { # from to
  mkdir -p "$2"
  (cd "$1" && git ls-files -z --cached --others --exclude-standard \
    | tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -C "$2" -xf -
}
