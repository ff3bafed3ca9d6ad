# shellcheck shell=bash
# Made-up apt configurations for the tests of the tools' shell scripts,
# sourced by them: local file: repositories the tests build, and a private
# apt whose files (configuration, sources, lists, cache, dpkg status) all lie
# under a folder of the test, so that the real apt-get runs on them without
# root and without touching the machine's apt.

# A repository folder with one suite: its Release file says the given Origin
# and Codename, and the further fields given ("Field: value"); its components
# main and contrib each have a binary index for amd64 and arm64 and a
# source index, each listing one package.
make_repo() { # folder, suite, origin, "Field: value"...
    local dists=$1/dists/$2 fields=("${@:4}") component arch index indices=()
    for component in main contrib; do
        for arch in amd64 arm64; do
            mkdir -p "$dists/$component/binary-$arch"
            printf 'Package: dunmere-fixture\nVersion: 1\nArchitecture: %s\n' "$arch" \
                >"$dists/$component/binary-$arch/Packages"
            indices+=("$component/binary-$arch/Packages")
        done
        mkdir -p "$dists/$component/source"
        printf 'Package: dunmere-fixture\nBinary: dunmere-fixture\nVersion: 1\n' >"$dists/$component/source/Sources"
        indices+=("$component/source/Sources")
    done
    {
        printf 'Origin: %s\nCodename: %s\nDate: %s\nArchitectures: amd64 arm64\nComponents: main contrib\n' \
            "$3" "$2" "$(LC_ALL=C date -u '+%a, %d %b %Y %H:%M:%S UTC')"
        [ ${#fields[@]} -eq 0 ] || printf '%s\n' "${fields[@]}"
        echo 'SHA256:'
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
