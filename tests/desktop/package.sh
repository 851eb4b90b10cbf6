#!/usr/bin/env bash
# The Debian package: built by cpack, it holds the installed layout under
# /usr and depends on the Qt 6 and ICU libraries the programs use and on the
# window's fonts, each a package this system knows; its programs are
# stripped and, from an optimised build without the sanitisers (hardened:
# yes), hardened, and lintian finds no error and no warning in it.
set -euo pipefail
build=$1 out=$2 hardened=${3:-yes}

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
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 'libicu[0-9]+' libc6 'libstdc\+\+6' fonts-liberation libhunspell-1.7-0; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
for package in $(sed -E 's/ \([^)]*\)//g; s/[,|]/ /g' <<<"$depends"); do
  dpkg-query -W "$package" >/dev/null 2>&1 || fail "Depends names $package, which no installed package is"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q 'hunspell-en-us | hunspell-dictionary' <<<"$recommends" || fail "Recommends lacks a dictionary: $recommends"

contents=$(dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')
for entry in './usr/lib/linfuse/linfuse' './usr/bin/linfuse -> ../lib/linfuse/linfuse' \
  './usr/bin/linfuse-cli' './usr/lib/linfuse/modules/linfuse-store.so' './usr/share/applications/io.github.linfuse.Linfuse.desktop' \
  './usr/share/metainfo/io.github.linfuse.Linfuse.metainfo.xml' \
  './usr/share/icons/hicolor/scalable/apps/io.github.linfuse.Linfuse.svg' \
  './usr/share/man/man1/linfuse.1.gz' './usr/share/man/man1/linfuse-cli.1.gz' \
  './usr/share/doc/linfuse/copyright' './usr/share/doc/linfuse/changelog.Debian.gz'; do
  grep -qxF "$entry" <<<"$contents" || fail "the package lacks $entry"
done
grep -q '^\./usr/lib/linfuse/Linfuse\.' <<<"$contents" || fail "the package lacks the help book"

# As Debian hardens its own packages: position-independent, relocations
# read-only (-z relro) and bound at start (-z now), a stack protector and
# fortified functions (only the fortified forms of memcpy and the like are
# linked, __memcpy_chk).
unpacked=$out/unpacked
dpkg-deb -x "$deb" "$unpacked"
for program in usr/bin/linfuse-cli usr/lib/linfuse/linfuse; do
  elf=$unpacked/$program
  ! readelf -SW "$elf" | grep -qE '\.symtab|\.debug_' || fail "$program is not stripped"
  [ "$hardened" = yes ] || continue
  readelf -hW "$elf" | grep -qE 'Type: +DYN' || fail "$program is not position-independent"
  readelf -lW "$elf" | grep -q GNU_RELRO || fail "$program has no read-only relocations (-z relro)"
  readelf -dW "$elf" | grep -q BIND_NOW || fail "$program binds its symbols lazily (no -z now)"
  symbols=$(readelf --dyn-syms -W "$elf")
  grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
  grep -qE '__mem[a-z]+_chk' <<<"$symbols" || fail "$program has no fortified functions"
done
[ "$(zcat "$unpacked/usr/share/doc/linfuse/changelog.Debian.gz" | head -n 1)" = \
  "linfuse ($(dpkg-deb -f "$deb" Version)) unstable; urgency=medium" ] ||
  fail "the changelog's first entry is not the package's version"

# Its scratch files (it leaves some behind) stay in this test's folder.
mkdir "$out/tmp"
TMPDIR=$out/tmp lintian --fail-on error,warning --info "$deb" || fail "lintian finds errors or warnings in $deb"
