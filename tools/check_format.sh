#!/usr/bin/env bash
# Fails when a tracked C, C++ or Objective-C source is not as clang-format
# lays it out with the project's .clang-format, and names each such file.
# A generated file keeps its layout with "// clang-format off".
# Usage: tools/check_format.sh   (CLANG_FORMAT names another clang-format)
#
# The layout is clang-format 19's, which Debian 12 and 13 both offer as
# clang-format-19 (tools/install_deps.sh installs it): the releases' own
# clang-format (14 and 19) lay some sources out differently.
set -euo pipefail
# clang-format's and git's words are read in the C locale.
export LC_ALL=C
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-19}

files=()
while IFS= read -r -d '' f; do
    [ -f "$f" ] && files+=("$f") # a file deleted but not yet committed is gone
done < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' '*.m' '*.mm')
if [ ${#files[@]} -eq 0 ]; then
    echo "check_format: no sources found (not a git checkout?)" >&2
    exit 1
fi

status=0
log=$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P 4 "$clang_format" --dry-run --Werror 2>&1) || status=$?
if [ $status -ne 0 ]; then
    bad=$(sed -n -E 's/^([^:]+):[0-9]+:[0-9]+: (error|warning): code should be clang-formatted.*/\1/p' <<<"$log" | sort -u)
    if [ -n "$bad" ]; then
        echo "Not formatted as .clang-format says (run $clang_format -i on them):" >&2
        printf '  %s\n' $bad >&2
    else
        # clang-format itself failed (missing, or a file it cannot read).
        printf '%s\n' "$log" | tail -n 20 >&2
    fi
    exit 1
fi
echo "format: ${#files[@]} sources follow .clang-format"
