#!/usr/bin/env bash
# Prints the apt sources to try for the Debian release's backports on this
# machine's architecture, or nothing when apt has their main component for it
# already. apt itself says which of its entries hold the release's Debian
# archive: among the index targets of its last update (apt-get indextargets),
# the binary ones of the main component on the native architecture
# (APT::Architecture) whose Release file gives Origin "Debian" and the
# release's codename, leaving out cdrom: discs (a disc holds one suite). So
# the entries count as apt counts them, whatever their format, line ends,
# Enabled field or file name. Only a numbered release has backports: the
# Release files of testing and unstable give no Version.
#
# One source is printed for each mirror (URI) of those entries, in apt's
# order, the sources parted by empty lines: install_deps.sh adds them in turn
# until one's mirror has the backports. Each is the entry that names the
# mirror, in its own format (one-line or deb822), with that URI, the suite
# <codename>-backports, the component main, the native architecture, and the
# rest as written (signing key, options). Where apt has an entry for that
# mirror's backports already (another component or architecture, or sources
# only), that entry is the one copied: apt refuses two entries for one suite
# of one mirror that name different keys or checks. Fails, saying so, when
# apt has no such archive entry, or the release no backports.
#
#   tools/backports_source.sh [codename]
#
# codename defaults to the running release's. Targets from
# sources.list.d/dunmere-backports.* do not count: install_deps.sh writes this
# output there, in place of what it wrote before. Run it with the rights apt
# is updated with: apt leaves out, with no more than a warning, the source
# files it cannot read.
set -euo pipefail
# apt's and apt-config's words are read in the C locale, whatever the user's.
export LC_ALL=C

fail() { # message...
    echo "backports_source: $*" >&2
    exit 1
}

codename=${1:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
[ -n "$codename" ] || fail "no release codename (VERSION_CODENAME in /etc/os-release)"
backports=$codename-backports
native=""
eval "$(apt-config shell native APT::Architecture)"
[ -n "$native" ] || fail "apt-config names no native architecture (APT::Architecture)"

# apt's index targets from the machine's own entries, one a line: the fields
# of the format, the entry (file:line for one-line entries, file:stanza for
# deb822 ones) last.
targets() { # format, filters...
    apt-get indextargets --format "$1"$'\t$(SOURCESENTRY)' "${@:2}" |
        awk -F '\t' '$NF !~ /\/dunmere-backports\.[a-z]+:[0-9]+$/'
}

# Debian's backports, main, on the native architecture.
if targets '$(ORIGIN)' 'Target-Of: deb' "Codename: $backports" 'Component: main' "Architecture: $native" |
    grep -qE $'^Debian( Backports)?\t'; then
    exit 0
fi

# The release's Debian archive: its mirrors with their entries, and whether
# the release is numbered.
archive=$(targets $'$(REPO_URI)\t$(VERSION)' 'Target-Of: deb' 'Origin: Debian' "Codename: $codename" \
    'Component: main' "Architecture: $native" | awk -F '\t' '$1 !~ /^cdrom:/')
[ -n "$archive" ] || fail "apt has no Debian source for $codename (no binary index target of main on $native" \
    "from a Release file of Origin Debian and Codename $codename, as of its last update)," \
    "so none to take $backports from"
# A field the target lacks is printed as written.
awk -F '\t' '$2 != "$(VERSION)" { found = 1 } END { exit !found }' <<<"$archive" ||
    fail "$codename has no backports: Debian's Release file for it gives no Version (a testing or unstable release)"

# The entry to copy for a mirror: apt's entry for the mirror's backports, or
# else the archive's.
backports_entries=$(targets '$(REPO_URI)' "Codename: $backports")
entry_for() { # mirror
    awk -F '\t' -v uri="$1" '$1 == uri { print $NF; exit }' <<<"$backports_entries"$'\n'"$archive"
}

# The entry, for the mirror's backports.
source_from() { # entry, mirror
    local file=${1%:*} number=${1##*:}
    case $file in
    *.sources)
        # Read as apt reads deb822: "#" lines dropped, stanzas parted by
        # empty lines, a stanza starting at its first line that starts with
        # no blank, a line starting with a blank continuing the field before
        # it.
        awk -v number="$number" -v uri="$2" -v suite="$backports" -v arch="$native" '
            { sub(/\r$/, "") }
            /^#/ { next }
            /^$/ { in_stanza = 0; next }
            !in_stanza && /^[ \t]/ { next }
            !in_stanza { in_stanza = 1; stanza++ }
            stanza != number { next }
            /^[^ \t]/ {
                field = tolower(substr($0, 1, index($0, ":") - 1))
                keep = field !~ /^(types|uris|suites|components|enabled|architectures(-add|-remove)?)$/
            }
            keep { rest = rest $0 "\n" }
            END { printf "Types: deb\nURIs: %s\nSuites: %s\nComponents: main\nArchitectures: %s\n%s", uri, suite, arch, rest }
        ' "$file"
        ;;
    *)
        # One line: deb[-src] [options] uri suite components... # comment
        awk -v number="$number" -v uri="$2" -v suite="$backports" -v arch="$native" 'NR == number {
            sub(/\r$/, ""); sub(/#.*/, ""); sub(/^[ \t]*deb(-src)?[ \t]+/, "")
            options = ""
            if (substr($0, 1, 1) == "[") {
                count = split(substr($0, 2, index($0, "]") - 2), words, /[ \t]+/)
                for (i = 1; i <= count; i++)
                    if (words[i] != "" && words[i] !~ /^arch[+-]?=/) options = options " " words[i]
            }
            print "deb [arch=" arch options "] " uri " " suite " main"
        }' "$file"
        ;;
    esac
}

separator=""
while read -r mirror; do
    printf '%s' "$separator"
    source_from "$(entry_for "$mirror")" "$mirror"
    separator=$'\n'
done < <(awk -F '\t' '$2 != "$(VERSION)" && !seen[$1]++ { print $1 }' <<<"$archive")
