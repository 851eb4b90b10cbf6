#!/usr/bin/env bash
# The windows where the design face (Liberation Sans Narrow) is missing and
# only fontconfig's default fonts, fonts-dejavu-core, are installed: the
# window test programs given as arguments (every caption fits its control
# among them) run again with a fontconfig configuration that knows that
# package's fonts alone.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/fonts" "$scratch/home"
mkdir -m 700 "$scratch/runtime"

fonts=$(dpkg-query -L fonts-dejavu-core | grep -E '\.(ttf|otf)$') || fail "fonts-dejavu-core is not installed"
for font in $fonts; do ln -s "$font" "$scratch/fonts/"; done
# The system's rules (aliases, hinting) stay; only the fonts are limited.
cat >"$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$scratch/fonts</dir>
  <cachedir>$scratch/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF

export FONTCONFIG_FILE=$scratch/fonts.conf HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime
export XDG_CONFIG_HOME=$scratch/home/config XDG_DATA_HOME=$scratch/home/data XDG_CACHE_HOME=$scratch/home/cache
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY

known=$(fc-list --format '%{file}\n' | sort)
[ "$known" = "$(printf '%s\n' "$scratch"/fonts/* | sort)" ] ||
  fail "the configuration knows other fonts than fonts-dejavu-core's: $known"

for program in "$@"; do
  "$program" --gtest_brief=1 || fail "$(basename "$program") with only fonts-dejavu-core's fonts"
done
