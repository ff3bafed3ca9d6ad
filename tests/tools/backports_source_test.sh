#!/usr/bin/env bash
# tools/backports_source.sh on made-up apt configurations, read by the real
# apt-get (a private one, tests/tools/apt_fixture.sh) after an update from
# local repositories: a backports source for each mirror of the entries
# apt takes for the release's Debian archive (main, on amd64), whatever the
# entries' form and whatever else apt is configured with, one that apt
# accepts beside the backports entries it has; nothing when apt has Debian's
# backports; a failure without a Debian entry for a numbered release.
# Usage: backports_source_test.sh <tools/backports_source.sh>
set -euo pipefail
export LC_ALL=C
script=$1
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/apt_fixture.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Debian's archive (bookworm, also as stable) with its backports, at a mirror
# and in a local cache; a mirror without backports; unstable; and a vendor's repository whose suite is
# the release's codename too.
for repo in mirror cache bare; do
    make_repo "$work/$repo" bookworm Debian 'Version: 12.5' 'Suite: stable'
    ln -s bookworm "$work/$repo/dists/stable"
    make_repo "$work/$repo" bookworm-updates Debian 'Version: 12-updates'
done
for repo in mirror cache; do
    make_repo "$work/$repo" bookworm-backports "Debian Backports" 'NotAutomatic: yes' 'ButAutomaticUpgrades: yes'
done
make_repo "$work/unstable" sid Debian
make_repo "$work/vendor" bookworm Vendor
mirror=file:$work/mirror
cache=file:$work/cache
bare=file:$work/bare
unstable=file:$work/unstable
vendor=file:$work/vendor
keys=/etc/apt/keyrings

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
out=""
expect() { # case, status, output
    local status=0
    out=$("$script" bookworm 2>"$work/stderr") || status=$?
    check_equal "$1" status "$status" "$2"
    check_equal "$1" output "$out" "$3"
}

# The key itself in the entry, as deb822 allows: the source carries it.
signed_by_key=" -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZsample
 -----END PGP PUBLIC KEY BLOCK-----"
new_apt deb822
put sources.list.d/debian.sources <<EOF
# the release, from two places
types: deb deb-src
URIs: $mirror $cache
Suites: bookworm bookworm-updates
Components: main non-free-firmware
Signed-By:
$signed_by_key
Architectures: amd64
EOF
update deb822
expect deb822 0 "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main
Architectures: amd64
Signed-By:
$signed_by_key

Types: deb
URIs: $cache/
Suites: bookworm-backports
Components: main
Architectures: amd64
Signed-By:
$signed_by_key"

# apt skips a disabled stanza but counts it, and counts no paragraph of
# indented lines: the entry it names is the second stanza.
new_apt enabled-false
put sources.list.d/debian.sources <<EOF
Enabled: false
Types: deb
URIs: $cache
Suites: bookworm
Components: main
Signed-By: $keys/cache.gpg

  # the archive

Types: deb
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: $keys/debian.gpg
Check-Valid-Until: no
EOF
update enabled-false
expect enabled-false 0 "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main
Architectures: amd64
Signed-By: $keys/debian.gpg
Check-Valid-Until: no"

new_apt crlf
{ stanza "$vendor" bookworm; echo; stanza "$mirror" bookworm; echo "Signed-By: $keys/debian.gpg"; } |
    sed 's/$/\r/' | put sources.list.d/debian.sources
update crlf
expect crlf 0 "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main
Architectures: amd64
Signed-By: $keys/debian.gpg"

# The vendor's suite is the release's codename, and its file comes first.
new_apt vendor
put sources.list.d/a-vendor.list <<<"deb [signed-by=$keys/vendor.gpg] $vendor bookworm main"
{ stanza "$mirror" bookworm; echo "Signed-By: $keys/debian.gpg"; } | put sources.list.d/debian.sources
update vendor
expect vendor 0 "Types: deb
URIs: $mirror/
Suites: bookworm-backports
Components: main
Architectures: amd64
Signed-By: $keys/debian.gpg"

# Line 3 names the mirror and line 4 the cache; options are kept as written,
# but for the architecture.
new_apt one-line-options
put sources.list <<EOF
# the release
deb-src [ signed-by=$keys/debian.gpg ] $mirror bookworm main
  deb [ arch=amd64,arm64 signed-by=$keys/debian.gpg ]	$mirror bookworm main # mirror
deb $cache bookworm main
EOF
update one-line-options
expect one-line-options 0 "deb [arch=amd64 signed-by=$keys/debian.gpg] $mirror/ bookworm-backports main

deb [arch=amd64] $cache/ bookworm-backports main"

# sources.list comes first, then sources.list.d in name order; files whose
# names apt ignores are not read.
new_apt order
stanza "$mirror" bookworm | put sources.list.d/b.sources
stanza "$cache" bookworm | put sources.list.d/c.sources
for ignored in a.list.disabled a.save a.sources.bak; do
    put "sources.list.d/$ignored" <<<"deb [signed-by=$keys/vendor.gpg] $vendor bookworm main"
done
update order
expect order 0 "$(stanza "$mirror/" bookworm-backports; echo "Architectures: amd64"; echo
    stanza "$cache/" bookworm-backports; echo "Architectures: amd64")"
put sources.list <<<"deb $cache bookworm main"
update order-sources.list
expect order-sources.list 0 "deb [arch=amd64] $cache/ bookworm-backports main

$(stanza "$mirror/" bookworm-backports; echo "Architectures: amd64")"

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
Components: main
Architectures: amd64"

new_apt has-backports-deb822
stanza "$mirror" "bookworm bookworm-backports" | put sources.list.d/debian.sources
update has-backports-deb822
expect has-backports-deb822 0 ""

new_apt has-backports-one-line
put sources.list <<<"deb $mirror bookworm main"
put sources.list.d/backports.list <<<"deb [trusted=yes] $cache bookworm-backports main"
update has-backports-one-line
expect has-backports-one-line 0 ""

# Backports' contrib alone offer no qemu-user, nor do backports for another
# architecture: apt has them, but they are not the backports wanted.
while IFS='|' read -r name backports target; do
    new_apt "$name"
    printf 'deb %s bookworm main\n%s\n' "$mirror" "$backports" | put sources.list
    update "$name"
    check_contains "$name" "apt's targets" \
        "$(apt-get indextargets --format '$(CODENAME) $(ARCHITECTURE) $(COMPONENT)')" "^$target\$"
    expect "$name" 0 "deb [arch=amd64] $mirror/ bookworm-backports main"
done <<EOF
backports-contrib-only|deb $mirror bookworm-backports contrib|bookworm-backports amd64 contrib
backports-other-architecture|deb [arch=arm64] $mirror bookworm-backports main|bookworm-backports arm64 main
EOF

# An entry of the release for another architecture only names no mirror
# for amd64.
new_apt archive-other-architecture
put sources.list <<EOF
deb [arch=arm64 signed-by=$keys/cache.gpg] $cache bookworm main
deb [signed-by=$keys/debian.gpg] $mirror bookworm main
EOF
update archive-other-architecture
expect archive-other-architecture 0 "deb [arch=amd64 signed-by=$keys/debian.gpg] $mirror/ bookworm-backports main"

# Where apt has an entry for the mirror's backports already, with its own
# key or checks, that entry is copied: apt then takes the source beside it,
# and has the backports' main for amd64.
while IFS='|' read -r name file backports expected; do
    new_apt "$name"
    put sources.list <<<"deb $mirror bookworm main"
    printf '%b\n' "$backports" | put "sources.list.d/$file"
    update "$name"
    expect "$name" 0 "$(printf '%b' "$expected")"
    [[ $out == deb\ * ]] && added=dunmere-backports.list || added=dunmere-backports.sources
    put "sources.list.d/$added" <<<"$out"
    update "$name-added"
    check_contains "$name" "apt's targets" \
        "$(apt-get indextargets --format '$(CODENAME) $(ARCHITECTURE) $(COMPONENT)')" '^bookworm-backports amd64 main$'
done <<EOF
backports-own-key|backports.list|deb [signed-by=$keys/backports.gpg] $mirror bookworm-backports contrib|deb [arch=amd64 signed-by=$keys/backports.gpg] $mirror/ bookworm-backports main
backports-trusted|backports.list|deb [ trusted=yes ] $mirror bookworm-backports contrib|deb [arch=amd64 trusted=yes] $mirror/ bookworm-backports main
backports-sources-only|backports.list|deb-src [signed-by=$keys/backports.gpg arch=arm64] $mirror bookworm-backports main|deb [arch=amd64 signed-by=$keys/backports.gpg] $mirror/ bookworm-backports main
backports-deb822|backports.sources|Types: deb\\nURIs: $mirror\\nSuites: bookworm-backports\\nComponents: contrib\\nArchitectures: arm64\\nSigned-By: $keys/backports.gpg\\nCheck-Valid-Until: no|Types: deb\\nURIs: $mirror/\\nSuites: bookworm-backports\\nComponents: main\\nArchitectures: amd64\\nSigned-By: $keys/backports.gpg\\nCheck-Valid-Until: no
EOF

# Neither this project's own earlier file, nor an entry apt skips, counts as
# the machine's backports.
new_apt backports-not-counted
put sources.list <<<"deb $mirror bookworm main"
put sources.list.d/dunmere-backports.list <<<"deb $cache bookworm-backports main"
{ echo "Enabled: false"; stanza "$mirror" bookworm-backports; } | put sources.list.d/backports.sources
update backports-not-counted
expect backports-not-counted 0 "deb [arch=amd64] $mirror/ bookworm-backports main"

# Every mirror of the release is one to try, in apt's order: the first may
# have no backports. A mirror named by two entries (the release by its
# codename and by its suite, stable) is one to try once.
new_apt mirrors
put sources.list <<EOF
deb $bare bookworm main
deb $mirror bookworm main
deb $bare stable main
EOF
update mirrors
check_equal mirrors "apt's entries of the release on $bare" \
    "$(apt-get indextargets --format '$(SOURCESENTRY)' "Codename: bookworm" 'Component: main' 'Architecture: amd64' \
        "Repo-URI: $bare/" | sed 's/.*://' | sort | paste -sd ' ')" "1 3"
expect mirrors 0 "deb [arch=amd64] $bare/ bookworm-backports main

deb [arch=amd64] $mirror/ bookworm-backports main"

new_apt unstable
put sources.list <<<"deb $unstable sid main"
update unstable
out=$("$script" sid 2>"$work/stderr") && fail unstable "passed, printing: $out"
check_contains unstable stderr "$(cat "$work/stderr")" "sid has no backports: Debian's Release file for it gives no Version"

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
