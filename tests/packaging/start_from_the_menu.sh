#!/bin/sh
# A person's first start of the installed game, under xvfb-run: the menu entry,
# launched the way a desktop launches it, opens the game's window, which shows
# the main menu once the splash has passed. The last picture taken goes to $1.
set -eu
shot="$1"
unset SDL_VIDEODRIVER
gio launch /usr/share/applications/org.example.curbstone.desktop
window="$(timeout 30 xdotool search --sync --name '^Curbstone$' | head -1)"
trap 'kill "$(xdotool getwindowpid "$window")"' EXIT
# The main menu's Play button, where a 1280x720 window shows it: its blue.
for _ in $(seq 60); do
  import -window root "$shot"
  if [ "$(convert "$shot" -format '%[pixel:p{315,250}]' info:)" = "srgb(51,92,158)" ]; then
    echo "start_from_the_menu: the menu entry started the game, which shows its main menu"
    exit 0
  fi
  sleep 0.5
done
echo "start_from_the_menu: no main menu 30 s after the menu entry started the game" >&2
exit 1
