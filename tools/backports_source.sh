#!/usr/bin/env bash
# Prints the apt source to add for the Debian release's backports, or nothing
# when apt has their main component already. apt itself says which of its
# entries is the release's Debian archive: among the index targets of its
# last update (apt-get indextargets), the first binary one whose Release file
# gives Origin "Debian" and the release's codename, leaving out cdrom: discs
# (a disc holds one suite). So the entries count as apt counts them, whatever
# their format, line ends, Enabled field or file name. The backports source
# is that entry with the URIs apt gives for it, the suite
# <codename>-backports, the component main, and the rest as written (signing
# key, options), in the entry's own format (one-line or deb822). Fails,
# saying so, when apt has no such entry.
#
#   tools/backports_source.sh [codename]
#
# codename defaults to the running release's. Targets from
# sources.list.d/dunmere-backports.* do not count as backports already there:
# install_deps.sh writes this output there, in place of what it wrote before.
# Run it with the rights apt is updated with: apt leaves out, with no more
# than a warning, the source files it cannot read.
set -euo pipefail

codename=${1:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
[ -n "$codename" ] || { echo "backports_source: no release codename (VERSION_CODENAME in /etc/os-release)" >&2; exit 1; }

binary_targets() { # format, filters...: apt's binary index targets, one a line
    apt-get indextargets --format "$1" 'Target-Of: deb' "${@:2}"
}

# Debian's backports, from an entry of the machine's own, with their main
# component (where qemu-user is).
present=$(binary_targets $'$(ORIGIN)\t$(SOURCESENTRY)' "Codename: $codename-backports" 'Component: main')
if awk -F '\t' '$1 ~ /^Debian( Backports)?$/ && $2 !~ /\/dunmere-backports\.[a-z]+:[0-9]+$/ { found = 1 }
    END { exit !found }' <<<"$present"; then
    exit 0
fi

# The entry apt names (file:line for one-line entries, file:stanza for deb822
# ones) and its URIs.
archive=$(binary_targets $'$(SOURCESENTRY)\t$(REPO_URI)' 'Origin: Debian' "Codename: $codename")
IFS=$'\t' read -r entry uris < <(awk -F '\t' '$2 ~ /^cdrom:/ { next }
    entry == "" { entry = $1 }
    $1 == entry && !seen[$2]++ { uris = uris (uris == "" ? "" : " ") $2 }
    END { if (entry != "") print entry "\t" uris }' <<<"$archive") || true
if [ -z "${entry:-}" ]; then
    echo "backports_source: apt has no Debian source for $codename (no binary index target from a Release file" \
         "of Origin Debian and Codename $codename, as of its last update), so none to take $codename-backports from" >&2
    exit 1
fi

file=${entry%:*}
number=${entry##*:}
backports=$codename-backports
case $file in
*.sources)
    # Read as apt reads deb822: "#" lines dropped, stanzas parted by empty
    # lines, a stanza starting at its first line that starts with no blank,
    # a line starting with a blank continuing the field before it.
    awk -v number="$number" -v uris="$uris" -v suite="$backports" '
        { sub(/\r$/, "") }
        /^#/ { next }
        /^$/ { in_stanza = 0; next }
        !in_stanza && /^[ \t]/ { next }
        !in_stanza { in_stanza = 1; stanza++ }
        stanza != number { next }
        /^[^ \t]/ { keep = tolower(substr($0, 1, index($0, ":") - 1)) !~ /^(types|uris|suites|components|enabled)$/ }
        keep { rest = rest $0 "\n" }
        END { printf "Types: deb\nURIs: %s\nSuites: %s\nComponents: main\n%s", uris, suite, rest }' "$file"
    ;;
*)
    # One line: deb [options] uri suite components... # comment
    awk -v number="$number" -v uri="$uris" -v suite="$backports" 'NR == number {
        sub(/\r$/, ""); sub(/#.*/, ""); sub(/^[ \t]*deb[ \t]+/, "")
        options = substr($0, 1, 1) == "[" ? substr($0, 1, index($0, "]")) " " : ""
        print "deb " options uri " " suite " main"
    }' "$file"
    ;;
esac
