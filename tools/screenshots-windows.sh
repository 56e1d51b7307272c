#!/usr/bin/env bash
# PNGs of hangarbroom.exe's five windows under Wine on Xvfb, taken by window-driver.exe, and of
# the removal's confirmation, the Temp_Path question, the settings window's folder warning, the
# word of unreadable files and the picture pane, into docs/screenshots/windows/. Needs the cross build (tools/test-windows.sh or windows-dist).
#   tools/screenshots-windows.sh NATIVE_BUILD_DIR WINDOWS_BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
native="$(hb_build_dir "${1:?usage: tools/screenshots-windows.sh NATIVE WINDOWS}")"
windows="$(hb_build_dir "${2:?usage: tools/screenshots-windows.sh NATIVE WINDOWS}")"
app="$windows/src/winui/hangarbroom.exe"
driver="$windows/tests/winui/window-driver.exe"
hb_require_built screenshots-windows "$app" "$driver" "$native/tools/make-hangar/make-hangar" \
  "$native/tests/ui/ui-screenshots"
prefix="$windows/wineprefix"
[ -d "$prefix" ] || { hb_run_wine "$prefix" wineboot --init >/dev/null 2>&1 || true; }
work="$windows/screenshots"
rm -rf "$work"
mkdir -p "$work/first" "$work/later" "$work/folder" "$work/unread"
"$native/tools/make-hangar/make-hangar" --out "$work/sim" --folders 6 --seed 3 >/dev/null
out="$hb_root/docs/screenshots/windows"
mkdir -p "$out"
version="$(sed -n 's/^project(Hangarbroom VERSION \([0-9.]*\).*/\1/p' "$hb_root/CMakeLists.txt")"
ask_sweep="Do you want to remove the unused gauges files?"
confirm="Confirm to delete the selected aircraft's files?"
message_title="Hangarbroom v$version - Message"
shot() { hb_wine_path "$out/$1.png"; }

run() {
  local cwd="$1" script="$2"
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    cd "$1" || exit 1
    env -u WAYLAND_DISPLAY WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX="$2" \
      "$3" "$4" & app=$!
    env -u WAYLAND_DISPLAY WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX="$2" \
      "$3" "$5" "$6"; status=$?
    kill "$app" 2>/dev/null
    exit $status' run "$cwd" "$prefix" "$hb_wine" "$app" "$driver" "$(hb_wine_path "$script")"
}

# The splash, the first-run settings window with the hangar's folder typed in, and About.
printf '%s\n' \
  "window	Hangarbroom v$version" \
  "shot	$(shot form1-splash)" \
  "window	Settings" \
  "settext	Edit	$(hb_wine_path "$work/sim")" \
  "shot	$(shot form2-settings)" \
  "command	1000" \
  "window	About Hangarbroom v$version" \
  "shot	$(shot form5-about)" \
  >"$work/first.txt"
run "$work/first" "$work/first.txt"
# The settings window's warning on a folder without Aircraft; Yes chooses again.
printf '%s\n' \
  "window	Settings" \
  "settext	Edit	$(hb_wine_path "$work/folder")" \
  "click	NEXT STEP" \
  "shows	has no Aircraft folder" \
  "window	$message_title" \
  "shot	$(shot box-settings-folder)" \
  "message	has no Aircraft folder	yes" \
  "window	Settings" \
  "close" \
  >"$work/folder.txt"
run "$work/folder" "$work/folder.txt"
# The progress window behind the sweep question, then the selection window; the confirmation of
# a removal, and the Temp_Path question with the record that removal made.
printf '%s\r\n3' "$(hb_wine_path "$work/sim")" >"$work/later/hbroom_set.cfg"
printf '%s\n' \
  "window	Processing..." \
  "shot	$(shot form4-progress)" \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "shot	$(shot form3-selection)" \
  "select	ListBox	3" \
  "click	REMOVE SELECTED AIRCRAFT" \
  "shows	$confirm" \
  "window	$message_title" \
  "shot	$(shot box-confirm-removal)" \
  "message	$confirm	yes" \
  "message	Do you want to remove also all the gauges files	no" \
  "message	Remove process completed.	ok" \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "command	1000" \
  "shows	TEMP_PATH" \
  "window	$message_title" \
  "shot	$(shot box-empty-temp)" \
  "message	TEMP_PATH	no" \
  "window	Selecting Aircraft" \
  "close" \
  >"$work/later.txt"
run "$work/later" "$work/later.txt"
# A panel.cfg lent through alias= that is a folder: the word after the build that it could not
# be read.
"$native/tools/make-hangar/make-hangar" --out "$work/unread-sim" --folders 6 --seed 3 >/dev/null
mkdir -p "$work/unread-sim/Aircraft/Odd/panel" "$work/unread-sim/Aircraft/Broken/panel/panel.cfg"
printf 'alias=Broken\\panel\r\n' >"$work/unread-sim/Aircraft/Odd/panel/panel.cfg"
printf '%s\r\n3' "$(hb_wine_path "$work/unread-sim")" >"$work/unread/hbroom_set.cfg"
printf '%s\n' \
  "shows	could not be read" \
  "window	$message_title" \
  "shot	$(shot box-unreadable-files)" \
  "message	could not be read	ok" \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "close" \
  >"$work/unread.txt"
run "$work/unread" "$work/unread.txt"
# Show Picture: the selection window widened to its pane, with the first variant's thumbnail,
# the one the Qt pictures show (ui-screenshots draws it).
mkdir -p "$work/picture"
"$native/tools/make-hangar/make-hangar" --out "$work/picture-sim" --folders 6 --seed 3 >/dev/null
QT_QPA_PLATFORM=offscreen "$native/tests/ui/ui-screenshots" --livery \
  "$work/picture-sim/Aircraft/Plane_00000/texture.0/thumbnail.bmp" 2>/dev/null
printf '%s\r\n3' "$(hb_wine_path "$work/picture-sim")" >"$work/picture/hbroom_set.cfg"
printf '%s\n' \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "command	1004" \
  "pick	ListBox	0" \
  "sleep	1000" \
  "shot	$(shot form3-picture)" \
  "close" \
  >"$work/picture.txt"
run "$work/picture" "$work/picture.txt"
# The driver stores its pixels uncompressed; deflated they take a fiftieth of the room.
"$hb_root/tools/png-recompress" "$out"/*.png
ls "$out"
