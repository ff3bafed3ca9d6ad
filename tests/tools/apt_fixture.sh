# shellcheck shell=bash
# Made-up apt configurations for the tests of the tools' shell scripts,
# sourced by them: local file: repositories the tests build, and a private
# apt whose files (configuration, sources, lists, cache, dpkg status) all lie
# under a folder of the test, so that the real apt-get runs on them without
# root and without touching the machine's apt.

# A repository folder with one suite whose Release file says the given
# Origin and Codename, and whose components (main unless given) each have a
# binary and a source index listing one package.
make_repo() { # folder, suite, origin, components...
    local dists=$1/dists/$2 components=("${@:4}") component index indices=()
    [ ${#components[@]} -gt 0 ] || components=(main)
    for component in "${components[@]}"; do
        mkdir -p "$dists/$component/binary-amd64" "$dists/$component/source"
        printf 'Package: dunmere-fixture\nVersion: 1\nArchitecture: amd64\n' >"$dists/$component/binary-amd64/Packages"
        printf 'Package: dunmere-fixture\nBinary: dunmere-fixture\nVersion: 1\n' >"$dists/$component/source/Sources"
        indices+=("$component/binary-amd64/Packages" "$component/source/Sources")
    done
    {
        printf 'Origin: %s\nCodename: %s\nDate: %s\nArchitectures: amd64\nComponents: %s\nSHA256:\n' \
            "$3" "$2" "$(LC_ALL=C date -u '+%a, %d %b %Y %H:%M:%S UTC')" "${components[*]}"
        for index in "${indices[@]}"; do
            printf ' %s %s %s\n' "$(sha256sum <"$dists/$index" | cut -d ' ' -f 1)" "$(stat -c %s "$dists/$index")" "$index"
        done
    } >"$dists/Release"
}

# Sets up a private apt under the folder (etc/apt with empty sources,
# var/lib/apt, var/cache/apt, var/lib/dpkg/status) and exports APT_CONFIG to
# point every apt command at it.
use_private_apt() { # folder
    mkdir -p "$1"/etc/apt/{sources.list.d,apt.conf.d,preferences.d} "$1/var/lib/dpkg" "$1/var/cache/apt"
    : >"$1/var/lib/dpkg/status"
    # The repositories are unsigned, and are read as the user running the
    # test (apt drops root to its sandbox user, who cannot read mktemp's
    # private folders). A download that failed is not tried again (apt's
    # retries wait seconds between tries).
    cat >"$1/apt.conf" <<EOF
Dir "$1/";
Debug::NoLocking "true";
APT::Architecture "amd64";
APT::Architectures { "amd64"; };
Acquire::Languages "none";
Acquire::AllowInsecureRepositories "true";
APT::Sandbox::User "root";
Acquire::Retries "0";
EOF
    export APT_CONFIG=$1/apt.conf
}
