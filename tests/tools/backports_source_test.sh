#!/usr/bin/env bash
# tools/backports_source.sh on made-up apt configurations, read by the real
# apt-get (a private one, tests/tools/apt_fixture.sh) after an update from
# local repositories: the backports source comes from the entry apt takes for
# the release's Debian archive, whatever the entry's form and whatever else
# apt is configured with, or is left out when apt has Debian's backports;
# without a Debian entry for the release it fails.
# Usage: backports_source_test.sh <tools/backports_source.sh>
set -euo pipefail
script=$1
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/apt_fixture.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Debian's archive with its backports, at a mirror and in a local cache, and
# a vendor's repository whose suite is the release's codename too.
for repo in mirror cache; do
    make_repo "$work/$repo" bookworm Debian
    make_repo "$work/$repo" bookworm-updates Debian
    make_repo "$work/$repo" bookworm-backports "Debian Backports" main contrib
done
make_repo "$work/vendor" bookworm Vendor
mirror=file:$work/mirror
cache=file:$work/cache
vendor=file:$work/vendor

apt=""
new_apt() { # case
    use_private_apt "$work/$1"
    apt=$work/$1/etc/apt
}
put() { # file under the apt directory; its text on stdin
    cat >"$apt/$1"
}
stanza() { # uri, suites: a plain deb822 entry
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\n' "$1" "$2"
}
update() { # case
    apt-get update -qq 2>"$work/update-stderr" || fail "$1" "apt-get update failed: $(cat "$work/update-stderr")"
}
expect() { # case, status, output
    local out status=0
    out=$("$script" bookworm 2>"$work/stderr") || status=$?
    check_equal "$1" status "$status" "$2"
    check_equal "$1" output "$out" "$3"
}

new_apt deb822
put sources.list.d/debian.sources <<EOF
# the release, from two places
types: deb deb-src
URIs: $mirror $cache
Suites: bookworm bookworm-updates
Components: main non-free-firmware
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZsample
 -----END PGP PUBLIC KEY BLOCK-----
Architectures: amd64
EOF
update deb822
expect deb822 0 "Types: deb
URIs: $mirror/ $cache/
Suites: bookworm-backports
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZsample
 -----END PGP PUBLIC KEY BLOCK-----
Architectures: amd64"

# apt skips a disabled stanza but counts it, and counts no paragraph of
# indented lines: the entry it names is the second stanza.
new_apt enabled-false
put sources.list.d/debian.sources <<EOF
Enabled: false
Types: deb
URIs: $cache
Suites: bookworm
Components: main
Signed-By: /etc/apt/keyrings/cache.gpg

  # the archive

Types: deb
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: /etc/apt/keyrings/debian.gpg
Check-Valid-Until: no
EOF
update enabled-false
expect enabled-false 0 "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main
Signed-By: /etc/apt/keyrings/debian.gpg
Check-Valid-Until: no"

new_apt crlf
{ stanza "$vendor" bookworm; echo; stanza "$mirror" bookworm; echo 'Signed-By: /etc/apt/keyrings/debian.gpg'; } |
    sed 's/$/\r/' | put sources.list.d/debian.sources
update crlf
expect crlf 0 "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main
Signed-By: /etc/apt/keyrings/debian.gpg"

# The vendor's suite is the release's codename, and its file comes first.
new_apt vendor
put sources.list.d/a-vendor.list <<<"deb [signed-by=/etc/apt/keyrings/vendor.gpg] $vendor bookworm main"
{ stanza "$mirror" bookworm; echo 'Signed-By: /etc/apt/keyrings/debian.gpg'; } | put sources.list.d/debian.sources
update vendor
expect vendor 0 "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main
Signed-By: /etc/apt/keyrings/debian.gpg"

# Line 3 is the entry; its options are kept as written.
new_apt one-line-options
put sources.list <<EOF
# the release
deb-src [ signed-by=/etc/apt/keyrings/debian.gpg ] $mirror bookworm main
  deb [ arch=amd64 signed-by=/etc/apt/keyrings/debian.gpg ]	$mirror bookworm main # mirror
deb $cache bookworm main
EOF
update one-line-options
expect one-line-options 0 "deb [ arch=amd64 signed-by=/etc/apt/keyrings/debian.gpg ] $mirror/ bookworm-backports main"

# sources.list comes first, then sources.list.d in name order; files whose
# names apt ignores are not read.
new_apt order
stanza "$mirror" bookworm | put sources.list.d/b.sources
stanza "$cache" bookworm | put sources.list.d/c.sources
for ignored in a.list.disabled a.save a.sources.bak; do
    put "sources.list.d/$ignored" <<<"deb [signed-by=/etc/apt/keyrings/ignored.gpg] $cache bookworm main"
done
update order
expect order 0 "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main"
put sources.list <<<"deb $cache bookworm main"
update order-sources.list
expect order-sources.list 0 "deb $cache/ bookworm-backports main"

# A disc apt knows (its index files copied into apt's lists, as apt-cdrom
# does) carries the release's Debian archive, but no backports.
new_apt cdrom
stanza "$mirror" bookworm | put sources.list.d/debian.sources
update cdrom
put sources.list <<<'deb cdrom:[Debian GNU/Linux 12 DVD]/ bookworm main'
lists=$work/cdrom/var/lib/apt/lists
apt-get update --print-uris | while IFS= read -r line; do
    name=${line#*"' "}
    name=${name%% *}
    case $line in
    "'cdrom:"*/InRelease\'*) cp "$work/mirror/dists/bookworm/Release" "$lists/${name%InRelease}Release" ;;
    "'cdrom:"*/binary-amd64/Packages.*) cp "$work/mirror/dists/bookworm/main/binary-amd64/Packages" "$lists/$name" ;;
    esac
done
check_contains cdrom "apt's targets" "$(apt-get indextargets --format '$(ORIGIN) $(REPO_URI)')" '^Debian cdrom:'
expect cdrom 0 "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main"

new_apt has-backports-deb822
stanza "$mirror" "bookworm bookworm-backports" | put sources.list.d/debian.sources
update has-backports-deb822
expect has-backports-deb822 0 ""

new_apt has-backports-one-line
put sources.list <<<"deb $mirror bookworm main"
put sources.list.d/backports.list <<<"deb [trusted=yes] $cache bookworm-backports main"
update has-backports-one-line
expect has-backports-one-line 0 ""

# Backports' contrib alone offer no qemu-user: they are not the backports
# wanted.
new_apt backports-contrib-only
put sources.list <<EOF
deb $mirror bookworm main
deb $mirror bookworm-backports contrib
EOF
update backports-contrib-only
check_contains backports-contrib-only "apt's targets" \
    "$(apt-get indextargets --format '$(CODENAME) $(COMPONENT)')" '^bookworm-backports contrib$'
expect backports-contrib-only 0 "deb $mirror/ bookworm-backports main"

# Neither this project's own earlier file, nor an entry apt skips, counts as
# the machine's backports.
new_apt backports-not-counted
put sources.list <<<"deb $mirror bookworm main"
put sources.list.d/dunmere-backports.list <<<"deb $cache bookworm-backports main"
{ echo "Enabled: false"; stanza "$mirror" bookworm-backports; } | put sources.list.d/backports.sources
update backports-not-counted
expect backports-not-counted 0 "deb $mirror/ bookworm-backports main"

new_apt no-release-source
put sources.list.d/vendor.list <<<"deb $vendor bookworm main"
put sources.list.d/debian.list <<<"deb-src $mirror bookworm main"
stanza "$cache" bookworm | put sources.list.d/debian.sources.disabled
update no-release-source
expect no-release-source 1 ""
check_contains no-release-source stderr "$(cat "$work/stderr")" "apt has no Debian source for bookworm"

new_apt empty
update empty
expect empty 1 ""
check_contains empty stderr "$(cat "$work/stderr")" "apt has no Debian source for bookworm"

finish
