#!/bin/sh
# Installs the build in $1 to a scratch prefix, checks that every piece landed
# where desktops, software centres and man look for it, and plays the installed
# game from inside the prefix.
set -eu
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
cd "$prefix"
for file in share/curbstone/scenes.json share/curbstone/sounds/kick.wav \
  share/applications/org.example.curbstone.desktop \
  share/metainfo/org.example.curbstone.metainfo.xml \
  share/icons/hicolor/16x16/apps/curbstone.png share/icons/hicolor/256x256/apps/curbstone.png \
  share/man/man6/curbstone.6.gz share/doc/curbstone/copyright share/doc/curbstone/changelog.gz; do
  [ -f "$file" ] || { echo "not installed: $file"; exit 1; }
done
# Under /usr the game is in games/, under any other prefix in bin/.
game=bin/curbstone
[ -f "$game" ] || game=games/curbstone
zcat share/man/man6/curbstone.6.gz | grep -q '^.SH OPTIONS' || { echo "the man page has no options"; exit 1; }
XDG_DATA_HOME="$prefix/data" "./$game" validate
XDG_DATA_HOME="$prefix/data" "./$game" --headless --frames 60 > /dev/null 2>&1
