#!/usr/bin/env bash
# The installed tree: the window program in its private folder with its help
# book beside it, reached through a relative link in bin, the filter, and the
# desktop files in their standard places.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"

app_id=io.github.linfuse.Linfuse
program=$root/lib/linfuse/linfuse

[ -f "$program" ] && [ ! -L "$program" ] && [ -x "$program" ] || fail "no program $program"
[ -L "$root/bin/linfuse" ] || fail "bin/linfuse is not a link"
[ "$(readlink "$root/bin/linfuse")" = ../lib/linfuse/linfuse ] ||
  fail "bin/linfuse points to $(readlink "$root/bin/linfuse"), not ../lib/linfuse/linfuse"
[ "$root/bin/linfuse" -ef "$program" ] || fail "bin/linfuse does not reach the program"
[ -f "$root/bin/linfuse-cli" ] && [ -x "$root/bin/linfuse-cli" ] || fail "no bin/linfuse-cli"

# The help book: named like the help file Linfuse.hlp, beside the program.
shopt -s nullglob
book=("$root"/lib/linfuse/Linfuse.*)
[ ${#book[@]} -gt 0 ] || fail "no help book Linfuse.* beside the program"
grep -rqil '<html' "${book[@]}" || fail "the help book ${book[*]} holds no HTML"

icons=$root/share/icons/hicolor
grep -q '<svg' "$icons/scalable/apps/$app_id.svg" || fail "no scalable icon"
for size in 48 256; do
  png=$icons/${size}x${size}/apps/$app_id.png
  [ -f "$png" ] || fail "no $size px icon"
  file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size px PNG: $(file "$png")"
done

for f in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"; do
  [ -s "$root/$f" ] || fail "no $f"
done
for page in linfuse linfuse-cli; do
  gzip -t "$root/share/man/man1/$page.1.gz" || fail "no gzip-compressed man page $page.1.gz"
done
grep -qF "$(sed -n '/^Permission/p' "$source_dir/LICENSE")" "$root/share/doc/linfuse/copyright" ||
  fail "share/doc/linfuse/copyright does not hold the licence"
