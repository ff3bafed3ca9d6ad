#!/bin/sh
# Fails unless the module's dynamic symbol table defines "main" and nothing else.
set -eu
symbols=$(nm -D --defined-only "$1" | awk '{ print $NF }' | sort)
echo "defined dynamic symbols: $symbols"
[ "$symbols" = "main" ]
