#!/usr/bin/env bash
# tools/backports_source.sh on the apt configurations a machine may have: the
# backports source comes from the release's own source, whatever its form and
# host, or is left out when the machine has one; without a source for the
# release it fails.
# Usage: backports_source_test.sh <tools/backports_source.sh>
set -euo pipefail
script=$1
source "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The configurations point at the machine's own source and at local folders:
# the script copies whatever URIs it finds, and no package host is written
# here.
mirror=$(machine_source_uri)
cache=file:/srv/apt-cache/debian

apt=""
new_apt_dir() { # case
    apt=$work/$1
    mkdir -p "$apt/sources.list.d"
}
put() { # file under the apt directory; its text on stdin
    cat >"$apt/$1"
}
stanza() { # uri, suites: a plain deb822 entry
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\n' "$1" "$2"
}
expect() { # case, status, output
    local out status=0
    out=$("$script" "$apt" bookworm 2>"$work/stderr") || status=$?
    check_equal "$1" status "$status" "$2"
    check_equal "$1" output "$out" "$3"
}

new_apt_dir deb822
put sources.list.d/debian.sources <<EOF
Types: deb
URIs: ${mirror}-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

# the release, from two mirrors
types: deb deb-src
URIs: $mirror $cache
Suites: bookworm bookworm-updates
Components: main non-free-firmware
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZsample
 -----END PGP PUBLIC KEY BLOCK-----
Architectures: amd64 i386
EOF
expect deb822 0 "Types: deb
URIs: $mirror $cache
Suites: bookworm-backports
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZsample
 -----END PGP PUBLIC KEY BLOCK-----
Architectures: amd64 i386"

new_apt_dir deb822-snapshot
put sources.list.d/snapshot.sources <<EOF
Types: deb-src
URIs: file:/srv/source-only/debian
Suites: bookworm
Components: main

Enabled: no
Types: deb
URIs: file:/srv/disabled/debian
Suites: bookworm
Components: main

Types: deb
URIs: file:/srv/snapshot/20250520T000000Z/debian
Suites: bookworm
Components: main
Check-Valid-Until: no
EOF
expect deb822-snapshot 0 "Types: deb
URIs: file:/srv/snapshot/20250520T000000Z/debian
Suites: bookworm-backports
Components: main
Check-Valid-Until: no"

new_apt_dir one-line-options
put sources.list <<EOF
# the release
deb-src $mirror bookworm main
deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] $mirror bookworm main contrib
deb file:/srv/second/debian bookworm main
EOF
expect one-line-options 0 \
    "deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] $mirror bookworm-backports main"

new_apt_dir one-line-local-cache
put sources.list.d/local.list <<EOF
deb $cache bookworm-updates main
  deb	$cache bookworm main # a local cache
EOF
expect one-line-local-cache 0 "deb $cache bookworm-backports main"

# sources.list comes first, then sources.list.d in name order.
new_apt_dir order
stanza file:/srv/a/debian bookworm | put sources.list.d/a.sources
put sources.list.d/b.list <<<'deb file:/srv/b/debian bookworm main'
expect order 0 "Types: deb
URIs: file:/srv/a/debian
Suites: bookworm-backports
Components: main"
put sources.list <<<'deb file:/srv/first/debian bookworm main'
expect order-sources.list 0 "deb file:/srv/first/debian bookworm-backports main"

new_apt_dir has-backports-deb822
stanza "$mirror" "bookworm bookworm-backports" | put sources.list.d/debian.sources
expect has-backports-deb822 0 ""

new_apt_dir has-backports-one-line
put sources.list <<<"deb $mirror bookworm main"
put sources.list.d/backports.list <<<"deb [trusted=yes] $cache bookworm-backports main"
expect has-backports-one-line 0 ""

# Neither this project's own earlier file, nor a disabled entry or file,
# counts as the machine's backports.
new_apt_dir backports-not-counted
put sources.list <<<"deb $mirror bookworm main"
put sources.list.d/dunmere-backports.list <<<'deb file:/srv/old/debian bookworm-backports main'
put sources.list.d/backports.list.disabled <<<"deb $mirror bookworm-backports main"
{ echo "Enabled: no"; stanza "$mirror" bookworm-backports; } | put sources.list.d/backports.sources
expect backports-not-counted 0 "deb $mirror bookworm-backports main"

new_apt_dir no-release-source
stanza file:/srv/vendor/apt nodistro | put sources.list.d/other.sources
stanza "$mirror" bookworm | put sources.list.d/debian.sources.disabled
put sources.list <<<"# deb $mirror bookworm main"
expect no-release-source 1 ""
check_contains no-release-source stderr "$(cat "$work/stderr")" "no Debian source for bookworm"

new_apt_dir empty
expect empty 1 ""
check_contains empty stderr "$(cat "$work/stderr")" "no Debian source for bookworm"

finish
