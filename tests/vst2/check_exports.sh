#!/bin/sh
# Usage: check_exports.sh <module> [symbol...]
# Fails unless the module's dynamic symbol table defines exactly the symbols
# given ("main" when none are given) and nothing else.
set -eu
module=$1; shift
[ $# -gt 0 ] || set -- main
expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
symbols=$(nm -D --defined-only "$module" | awk '{ print $NF }' | sort | tr '\n' ' ')
echo "defined dynamic symbols: $symbols"
[ "$symbols" = "$expected" ]
