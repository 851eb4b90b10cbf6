#!/usr/bin/env bash
# The Debian package: built by cpack, it holds the installed layout under
# /usr and depends on the Qt 6 and ICU libraries the programs use, each a
# package this system knows.
set -euo pipefail
build=$1 out=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out"
debs=("$out"/linfuse_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no linfuse_*.deb"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = linfuse ] || fail "the package is not named linfuse"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 'libicu[0-9]+' libc6 'libstdc\+\+6' fonts-liberation; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
for package in $(sed -E 's/ \([^)]*\)//g; s/[,|]/ /g' <<<"$depends"); do
  dpkg-query -W "$package" >/dev/null 2>&1 || fail "Depends names $package, which no installed package is"
done

contents=$(dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')
for entry in './usr/lib/linfuse/linfuse' './usr/bin/linfuse -> ../lib/linfuse/linfuse' \
  './usr/bin/linfuse-cli' './usr/share/applications/io.github.linfuse.Linfuse.desktop' \
  './usr/share/metainfo/io.github.linfuse.Linfuse.metainfo.xml' \
  './usr/share/icons/hicolor/scalable/apps/io.github.linfuse.Linfuse.svg' \
  './usr/share/man/man1/linfuse.1' './usr/share/man/man1/linfuse-cli.1'; do
  grep -qxF "$entry" <<<"$contents" || fail "the package lacks $entry"
done
grep -q '^\./usr/lib/linfuse/Linfuse\.' <<<"$contents" || fail "the package lacks the help book"
