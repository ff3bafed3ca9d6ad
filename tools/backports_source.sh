#!/usr/bin/env bash
# Prints the apt source to add for the Debian release's backports, made from
# the machine's own source for the release, whatever it points at (a mirror,
# a local cache, a snapshot of the archive): the first enabled binary entry
# whose suite is the release's codename, with its URIs, signing key and
# options, in its own format (one-line or deb822), the suite replaced by
# <codename>-backports and the components by main. Prints nothing when a
# backports source is configured already; fails, saying so, when the release
# has no source.
#
#   tools/backports_source.sh [apt-dir [codename]]
#
# apt-dir defaults to /etc/apt, codename to the running release's. Read are
# sources.list and sources.list.d/*.list and *.sources, as apt reads them,
# except dunmere-backports.*: install_deps.sh writes this output there.
set -euo pipefail

apt_dir=${1:-/etc/apt}
codename=${2:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
[ -n "$codename" ] || { echo "backports_source: no release codename (VERSION_CODENAME in /etc/os-release)" >&2; exit 1; }

no_source() {
    echo "backports_source: no Debian source for $codename in $apt_dir (sources.list, sources.list.d/*.list," \
         "sources.list.d/*.sources), so none to take $codename-backports from" >&2
    exit 1
}

files=()
[ -f "$apt_dir/sources.list" ] && files+=("$apt_dir/sources.list")
for f in "$apt_dir"/sources.list.d/*; do
    case ${f##*/} in
    dunmere-backports.*) ;;
    *.list | *.sources) [ -f "$f" ] && files+=("$f") ;;
    esac
done

[ ${#files[@]} -gt 0 ] || no_source
status=0
awk -v release="$codename" -v backports="$codename-backports" '
function has_word(list, word,   n, i, w) {
    n = split(list, w)
    for (i = 1; i <= n; i++) if (w[i] == word) return 1
    return 0
}
# One-line form: deb [options] uri suite components...
function read_line(line,   options, end, f) {
    sub(/#.*/, "", line)
    if (line !~ /^[ \t]*deb[ \t]/) return
    sub(/^[ \t]*deb[ \t]+/, "", line)
    options = ""
    if (line ~ /^\[/) {
        end = index(line, "]")
        if (!end) return
        options = substr(line, 1, end) " "
        line = substr(line, end + 1)
    }
    if (split(line, f) < 2) return
    if (f[2] == backports) has_backports = 1
    else if (f[2] == release && source == "") source = "deb " options f[1] " " backports " main"
}
# deb822 form: a stanza of fields, whose names are read case-insensitively;
# a line starting with a blank continues the field before it.
function end_stanza(   i, key, out) {
    if (fields > 0 && !has_word(tolower(value["enabled"]), "no") && has_word(value["types"], "deb")) {
        if (has_word(value["suites"], backports)) has_backports = 1
        else if (has_word(value["suites"], release) && source == "") {
            for (i = 1; i <= fields; i++) {
                key = tolower(name[i])
                if (key == "types") out = out "Types: deb\n"
                else if (key == "suites") out = out "Suites: " backports "\n"
                else if (key == "components") out = out "Components: main\n"
                else if (key != "enabled") out = out text[i]
            }
            source = substr(out, 1, length(out) - 1)
        }
    }
    for (i = 1; i <= fields; i++) delete value[tolower(name[i])]
    fields = 0
}
function read_stanza_line(line,   colon) {
    if (line ~ /^#/) return
    if (line ~ /^[ \t]*$/) { end_stanza(); return }
    if (line ~ /^[ \t]/) {
        if (fields > 0) {
            text[fields] = text[fields] line "\n"
            value[tolower(name[fields])] = value[tolower(name[fields])] " " line
        }
        return
    }
    colon = index(line, ":")
    if (!colon) return
    name[++fields] = substr(line, 1, colon - 1)
    value[tolower(name[fields])] = substr(line, colon + 1)
    text[fields] = line "\n"
}
FNR == 1 { end_stanza() }
FILENAME ~ /\.sources$/ { read_stanza_line($0); next }
{ read_line($0) }
END {
    end_stanza()
    if (has_backports) exit 0
    if (source == "") exit 3
    print source
}' "${files[@]}" || status=$?
[ $status -eq 3 ] && no_source
exit $status
