# shellcheck shell=bash
# Made-up apt configurations for the tests of the tools' shell scripts,
# sourced by them: local file: repositories the tests build, and a private
# apt whose files (configuration, sources, lists, cache, dpkg status) all lie
# under a folder of the test, so that the real apt-get runs on them without
# root and without touching the machine's apt. The repositories are unsigned,
# which apt is told to allow, but for those a case signs as a Debian mirror's
# are, for an apt that checks them (verify_signatures): apt's check runs
# apt-key, which takes seconds on a busy machine.

# A Packages file listing each package given (name=version, or
# name=version|depends for one with a Depends field) for the architecture.
package_index() { # architecture, name=version[|depends]...
    local package name version
    for package in "${@:2}"; do
        name=${package%%=*}
        version=${package#*=}
        version=${version%%|*}
        printf 'Package: %s\nVersion: %s\nArchitecture: %s\nMaintainer: Dunmere <dunmere@localhost>\n' \
            "$name" "$version" "$1"
        [[ $package != *'|'* ]] || printf 'Depends: %s\n' "${package#*|}"
        printf 'Filename: pool/%s_%s.deb\nSize: 1\nDescription: fixture\n\n' "$name" "$1"
    done
}

# A repository folder with one suite: its Release file says the given Origin
# and Codename, and the further fields given ("Field: value"); its components
# main and contrib each have a binary index for amd64, arm64 and i386 and a
# source index. main lists the packages given (as package_index takes them)
# for each architecture, beside a package of no interest, which contrib lists alone.
make_repo() { # folder, suite, origin, [package=version | "Field: value"]...
    local dists=$1/dists/$2 arg packages=() fields=() component arch index indices=()
    for arg in "${@:4}"; do
        case $arg in
        *:\ *) fields+=("$arg") ;;
        *) packages+=("$arg") ;;
        esac
    done
    for component in main contrib; do
        for arch in amd64 arm64 i386; do
            mkdir -p "$dists/$component/binary-$arch"
            if [ "$component" = main ]; then
                package_index "$arch" dunmere-fixture=1 "${packages[@]}"
            else
                package_index "$arch" dunmere-fixture=1
            fi >"$dists/$component/binary-$arch/Packages"
            indices+=("$component/binary-$arch/Packages")
        done
        mkdir -p "$dists/$component/source"
        printf 'Package: dunmere-fixture\nBinary: dunmere-fixture\nVersion: 1\n' >"$dists/$component/source/Sources"
        indices+=("$component/source/Sources")
    done
    {
        printf 'Origin: %s\nCodename: %s\nDate: %s\nArchitectures: amd64 arm64 i386\nComponents: main contrib\n' \
            "$3" "$2" "$(LC_ALL=C date -u '+%a, %d %b %Y %H:%M:%S UTC')"
        [ ${#fields[@]} -eq 0 ] || printf '%s\n' "${fields[@]}"
        echo 'SHA256:'
        for index in "${indices[@]}"; do
            printf ' %s %s %s\n' "$(sha256sum <"$dists/$index" | cut -d ' ' -f 1)" "$(stat -c %s "$dists/$index")" "$index"
        done
    } >"$dists/Release"
}

# The key repositories are signed with, made in the folder (its public half
# as a keyring: fixture_key); stop_signing ends the gpg-agent that gpg starts
# for it.
fixture_gnupg=""
make_signing_key() { # folder
    fixture_gnupg=$1/gnupg
    mkdir -m 700 "$fixture_gnupg"
    gpg --homedir "$fixture_gnupg" --batch --quiet --passphrase '' \
        --quick-gen-key 'Dunmere test repositories' ed25519 sign never
    fixture_key=$1/fixture-key.gpg
    gpg --homedir "$fixture_gnupg" --export >"$fixture_key"
}
stop_signing() {
    [ -z "$fixture_gnupg" ] || gpgconf --homedir "$fixture_gnupg" --kill gpg-agent 2>/dev/null || true
}

sign_repo() { # folder, suite: signs the suite's Release file (InRelease)
    gpg --homedir "$fixture_gnupg" --batch --quiet --yes --clearsign -o "$1/dists/$2/InRelease" "$1/dists/$2/Release"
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

# The private apt under the folder takes only signed repositories, as a
# machine's apt does, with the fixture's key among its trusted ones.
verify_signatures() { # folder
    sed -i '/^Acquire::AllowInsecureRepositories/d' "$1/apt.conf"
    mkdir -p "$1/etc/apt/trusted.gpg.d"
    cp "$fixture_key" "$1/etc/apt/trusted.gpg.d/fixture.gpg"
}
