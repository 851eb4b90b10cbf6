#!/usr/bin/env bash
# The installed launcher, AppStream file and man pages are valid, agree with
# each other and with the programs, and the filter's man page names every
# option its --help lists.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"
version=$4

app_id=io.github.linfuse.Linfuse
launcher=$root/share/applications/$app_id.desktop
metainfo=$root/share/metainfo/$app_id.metainfo.xml

desktop-file-validate "$launcher" || fail "desktop-file-validate rejects the launcher"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"

entry() { sed -n "s/^$1=//p" "$launcher"; }
exec_line=$(entry Exec)
[ -x "$root/bin/${exec_line%% *}" ] || fail "Exec=$exec_line names no installed program"
icon=$(entry Icon)
[ -f "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon names no installed icon"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q '<screenshot' "$metainfo" || fail "the metainfo has no screenshot"

for page in linfuse linfuse-cli; do
  warnings=$(zcat "$root/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
# One long line per paragraph, unhyphenated, without overstrike.
page=$(zcat "$root/share/man/man1/linfuse-cli.1.gz" | groff -man -Tascii -rLL=1000n -rHY=0 -P-cbou 2>/dev/null)
options=$("$root/bin/linfuse-cli" --help | grep -oE '^ +(-o|--[a-z-]+)' | tr -d ' ')
[ -n "$options" ] || fail "linfuse-cli --help lists no options"
for option in $options; do
  grep -qF -- "$option" <<<"$page" || fail "linfuse-cli.1 does not describe $option"
done

# The launcher's action runs the window program's clipboard job; the man page
# names every option of the window program, which answers --help and
# --version without a display.
action=$(sed -n '/^\[Desktop Action convert-clipboard\]/,/^\[/s/^Exec=//p' "$launcher")
[ "$action" = "linfuse --convert-clipboard" ] || fail "the Convert Clipboard action runs \"$action\""
grep -qx 'Actions=convert-clipboard;' "$launcher" || fail "the launcher does not list its Convert Clipboard action"
page=$(zcat "$root/share/man/man1/linfuse.1.gz" | groff -man -Tascii -rLL=1000n -rHY=0 -P-cbou 2>/dev/null)
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/linfuse" --help) || fail "linfuse --help failed"
for option in --convert-clipboard --help --version; do
  grep -qF -- "$option" <<<"$help" || fail "linfuse --help does not list $option"
  grep -qF -- "$option" <<<"$page" || fail "linfuse.1 does not describe $option"
done
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/linfuse" --version)" = "linfuse $version" ] ||
  fail "linfuse --version does not print linfuse $version"
