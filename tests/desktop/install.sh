#!/usr/bin/env bash
# Installs the build into a fresh staging folder (DESTDIR), as a package
# build does; the other desktop tests look at what lands there.
set -euo pipefail
build=$1 stage=$2 prefix=$3
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix "$prefix"
