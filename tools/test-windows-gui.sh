#!/usr/bin/env bash
# The window tests of hangarbroom.exe under Wine on a virtual X display (Xvfb): window-driver.exe
# finds the windows by title, presses their buttons and reads their lists from inside Wine.
#   1. a first run: the settings window writes hbroom_set.cfg byte for byte as the Linux program
#      does; the selection window then says once after each build that a file could not be read,
#      and lists a generated hangar's titles in the order of `hbroom inventory`, and its filter
#      narrows them to those that hold its text, letter case ignored; REMOVE with
#      nothing selected says so, a filter that hides every line says so; the settings item opens
#      the settings window again, which questions a folder without Aircraft and then rebuilds the
#      list from the folder saved; the About item opens one About window, however often chosen;
#   2. a removal through the windows (confirm Yes, gauge question No, then the sweep, which
#      counts what it moved) leaves the same tree and backups as `hbroom.exe remove` and `sweep`
#      on a copy (the removal records hold times and paths, and are left out); the confirmation
#      names the variant and the space freed; Return held down on the list (its press opens the
#      confirmation, the keyboard's repeats and release reach it) does not confirm it, a fresh
#      press does; Show Details... of its confirmation shows the plan
#      `hbroom.exe remove --dry-run` prints;
#   and, further down, the layout at two dpi, the filter on 20,000 variants, three lines
#   chosen with Shift and the arrow keys that go at once, and the hangar check's box with its
#   findings behind Show Details..., the list narrowed to the variants with findings.
# Skipped, with a word, when xvfb-run is missing.
#
# Usage: tools/test-windows-gui.sh NATIVE_BUILD_DIR WINDOWS_BUILD_DIR
# The windows run in a copy of the Wine prefix WINDOWS_BUILD_DIR/wineprefix (tools/test-windows.sh
# makes it) of their own.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

usage="usage: tools/test-windows-gui.sh NATIVE_BUILD_DIR WINDOWS_BUILD_DIR"
native="$(hb_build_dir "${1:?$usage}")"
windows="$(hb_build_dir "${2:?$usage}")"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "test-windows-gui: xvfb-run is missing; the window tests are skipped"
  exit 0
fi
hbroom="$native/src/cli/hbroom"
make_hangar="$native/tools/make-hangar/make-hangar"
app="$windows/src/winui/hangarbroom.exe"
driver="$windows/tests/winui/window-driver.exe"
fake_picture_app="$windows/tests/winui/fake-picture-program.exe"
hbroom_exe="$windows/src/cli/hbroom.exe"
hb_require_built test-windows-gui "$hbroom" "$make_hangar" "$app" "$driver" "$hbroom_exe" \
  "$fake_picture_app"
# A wineserver that the console programs of the other checks started, without the X display,
# would leave hangarbroom.exe no display to open its windows on: a prefix of their own.
prefix="$windows/wineprefix-windows"
rm -rf "$prefix"
hb_copy_prefix "$windows/wineprefix" "$prefix"
trap 'env WINEPREFIX="$prefix" "$hb_wineserver" -k >/dev/null 2>&1 || true' EXIT
work="$windows/window-tests"
rm -rf "$work"
mkdir -p "$work"

# The menu commands of the selection window, in the order of its menus and their items.
restore_item=1002
settings_item=1003
show_picture_item=1004
about_item=1005
check_item=1006
findings_item=1007

# Runs hangarbroom.exe in the folder CWD and window-driver.exe on SCRIPT, on one X display;
# fails when the driver fails or the program does not end with the windows. The prefix's Wine
# processes end before the display goes, so none reports its lost connection.
run_windows() {
  local cwd="$1" script="$2"
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    drive() {
      env -u WAYLAND_DISPLAY WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX="$2" \
        "$3" "$4" & app=$!
      env -u WAYLAND_DISPLAY WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX="$2" \
        "$3" "$5" "$6" || { kill "$app"; return 1; }
      for _ in $(seq 1 300); do kill -0 "$app" 2>/dev/null || return 0; sleep 0.1; done
      echo "hangarbroom.exe did not end with its windows" >&2
      kill "$app"
      return 1
    }
    cd "$1" || exit 1
    # A server that a console program started holds no display: this run starts its own.
    env WINEPREFIX="$2" "$7" -w
    drive "$@"
    status=$?
    env WINEPREFIX="$2" "$7" -w
    exit "$status"' run-windows "$cwd" "$prefix" "$hb_wine" "$app" "$driver" \
    "$(hb_wine_path "$script")" "$hb_wineserver"
}

status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}
ask_sweep="Do you want to remove the unused gauges files?"
# A variant with a panel of its own, so the gauge question is asked; line 3 of the list.
title="Plane 00000 variant 3"
version="$(sed -n 's/^project(Hangarbroom VERSION \([0-9.]*\).*/\1/p' "$hb_root/CMakeLists.txt")"
about_title="About Hangarbroom v$version"

# Sections 5 to 7 run beside 1 to 4, in a prefix and on a display of their own (a wineserver
# serves the display it started with); what they print, failures included, is shown once the
# others have ended.
later_sections() {
  prefix="$windows/wineprefix-windows-2"
  rm -rf "$prefix"
  hb_copy_prefix "$windows/wineprefix" "$prefix"
  trap 'env WINEPREFIX="$prefix" "$hb_wineserver" -k >/dev/null 2>&1 || true' EXIT

# 5. The picture pane, in the windows built with a picture loader of the tests' own: Show Picture
# widens the window to the pane, which draws the picture of the line selected scaled to fit and
# centred (as wide as the pane, its face above and below), says "No picture" for a variant
# without one, with what removing the line's variant frees under it, as hbroom says it; the
# widened window looks the same drawn again from scratch.
"$make_hangar" --out "$work/picture-sim" --folders 2 --seed 3 >/dev/null
printf 'g' >"$work/picture-sim/Gauges/stray_one.gau"
frees() {
  "$hbroom" remove --dry-run --sim "$work/picture-sim" "$1" 2>/dev/null | grep '^Removing frees '
}
frees_first="$(frees "Plane 00000 variant 0")"
frees_second="$(frees "Plane 00000 variant 1")"
mkdir -p "$work/picture-cwd"
printf '%s\r\n3' "$(hb_wine_path "$work/picture-sim")" >"$work/picture-cwd/hbroom_set.cfg"
printf '%s\n' \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "command	$show_picture_item" \
  "redrawn" \
  "pick	ListBox	0" \
  "pixel	HangarbroomPicture	50	50	2060C0" \
  "pixel	HangarbroomPicture	3	50	2060C0" \
  "pixel	HangarbroomPicture	97	50	2060C0" \
  "nopixel	HangarbroomPicture	50	3	2060C0" \
  "nopixel	HangarbroomPicture	50	97	2060C0" \
  "shown	$frees_first" \
  "pick	ListBox	1" \
  "shown	No picture" \
  "shown	$frees_second" \
  "nopixel	HangarbroomPicture	50	50	2060C0" \
  "close" \
  >"$work/picture.txt"
started=$(date +%s)
app="$fake_picture_app" run_windows "$work/picture-cwd" "$work/picture.txt" ||
  fail "the picture pane"
echo "picture pane: $(($(date +%s) - started)) s"

# 6. Several lines at once: under a filter, Home and Shift+Down twice, typed as the keyboard
# types them, select three rows of three aircraft; REMOVE, confirmed, leaves the list three
# lines shorter. Ctrl+A then selects every line the filter shows, and a wider filter keeps them
# selected. Each time the lines drawn selected are the lines selected.
"$make_hangar" --out "$work/several-sim" --folders 12 --seed 3 >/dev/null
mkdir -p "$work/several-cwd"
printf '%s\r\n3' "$(hb_wine_path "$work/several-sim")" >"$work/several-cwd/hbroom_set.cfg"
(cd "$work/several-cwd" && "$hbroom" inventory --sim "$work/several-sim" 2>/dev/null) |
  grep -Ev '^[a-z_]+: [0-9]+$' >"$work/several-all.txt"
grep -i 'variant 0' "$work/several-all.txt" | sed 3q >"$work/several-chosen.txt"
# After the removal: the rows of the "variant 0" lines left, among the lines "variant" shows.
grep -i 'variant' "$work/several-all.txt" | grep -vxF -f "$work/several-chosen.txt" |
  grep -ni 'variant 0' | cut -d: -f1 | awk '{ printf "\t%d", $1 - 1 }' >"$work/several-kept.txt"
left="$(($(grep -ci 'variant 0' "$work/several-all.txt") - 3))"
printf '%s\n' \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "settext	Edit	variant 0" \
  "list	ListBox	$(hb_wine_path "$work/several-before.txt")" \
  "focus	ListBox" \
  "type	home	shift+down	shift+down" \
  "selected	ListBox	0	1	2" \
  "highlighted	ListBox" \
  "click	REMOVE SELECTED AIRCRAFT" \
  "answer	$ask_sweep	no	Confirm to delete the selected aircraft's files?	yes	Do you want to remove also all the gauges files	no	Remove process completed.	ok" \
  "window	Selecting Aircraft" \
  "list	ListBox	$(hb_wine_path "$work/several-after.txt")" \
  "focus	ListBox" \
  "type	ctrl+a" \
  "selected	ListBox	$(seq -s '	' 0 $((left - 1)))" \
  "highlighted	ListBox" \
  "settext	Edit	variant" \
  "selected	ListBox$(cat "$work/several-kept.txt")" \
  "highlighted	ListBox" \
  "close" \
  >"$work/several.txt"
started=$(date +%s)
if run_windows "$work/several-cwd" "$work/several.txt"; then
  grep -vxF -f "$work/several-chosen.txt" "$work/several-before.txt" |
    cmp - "$work/several-after.txt" || {
    diff "$work/several-before.txt" "$work/several-after.txt" | head -5 >&2 || true
    fail "the three lines selected are not the three gone from the list"
  }
  [ "$(wc -l <"$work/several-after.txt")" = "$(($(wc -l <"$work/several-before.txt") - 3))" ] ||
    fail "the list is not three lines shorter after removing three"
else
  fail "several lines at once"
fi
echo "several lines at once: $(($(date +%s) - started)) s"

# 7. The hangar check: its box with the findings behind Show Details..., then the list narrowed
# to the variants with findings, the filter's text applying on top, and every line again. The
# line in place of the instruction tells when a menu command has been handled.
"$make_hangar" --out "$work/check-sim" --folders 4 --seed 3 >/dev/null
mkdir -p "$work/check-cwd" "$work/check-sim/Aircraft/Kite/texture"
printf '[fltsim.0]\r\ntitle=Broken Kite\r\nmodel=gone\r\ntexture=\r\n' \
  >"$work/check-sim/Aircraft/Kite/aircraft.cfg"
printf 'k' >"$work/check-sim/Aircraft/Kite/texture/kite.bmp"
printf '%s\r\n3' "$(hb_wine_path "$work/check-sim")" >"$work/check-cwd/hbroom_set.cfg"
found="The hangar check found 1 problem (1 variant has some)."
printf '%s\n' \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "list	ListBox	$(hb_wine_path "$work/check-every.txt")" \
  "command	$check_item" \
  "details	$found	$(hb_wine_path "$work/check-details.txt")" \
  "message	$found	ok" \
  "settext	Edit	no such title" \
  "shown	No aircraft title holds the text of the filter box." \
  "command	$findings_item" \
  "shown	No aircraft with findings has a title holding the text of the filter box." \
  "settext	Edit	e" \
  "list	ListBox	$(hb_wine_path "$work/check-findings.txt")" \
  "settext	Edit	no such title" \
  "shown	No aircraft with findings has a title holding the text of the filter box." \
  "command	$findings_item" \
  "shown	No aircraft title holds the text of the filter box." \
  "settext	Edit	variant 1" \
  "list	ListBox	$(hb_wine_path "$work/check-filtered.txt")" \
  "close" \
  >"$work/check.txt"
if run_windows "$work/check-cwd" "$work/check.txt"; then
  grep -q "^Broken Kite: model=gone names a missing folder: " "$work/check-details.txt" ||
    fail "Show Details... of the check's box does not name the variant's finding"
  printf 'Broken Kite\n' | cmp - "$work/check-findings.txt" ||
    fail "the list narrowed to findings shows other lines than the variant with one"
  grep -i 'variant 1' "$work/check-every.txt" | cmp - "$work/check-filtered.txt" ||
    fail "the list with every line again differs from the titles that hold the filter's text"
else
  fail "the hangar check through the windows"
fi
  exit "$status"
}
(later_sections) >"$work/later-sections.log" 2>&1 &
later=$!

# 1. First run, list and About.
"$make_hangar" --out "$work/sim" --folders 12 --seed 3 >/dev/null
"$make_hangar" --out "$work/linux-sim" --folders 12 --seed 3 >/dev/null
# A panel.cfg lent through alias= that is a folder: it cannot be read, which the windows say
# after each build. It lists no variant, so the two lists stay alike.
for sim in sim linux-sim; do
  mkdir -p "$work/$sim/Aircraft/Odd/panel" "$work/$sim/Aircraft/Broken/panel/panel.cfg"
  printf 'alias=Broken\\panel\r\n' >"$work/$sim/Aircraft/Odd/panel/panel.cfg"
done
unread="1 file could not be read"
mkdir -p "$work/first" "$work/linux-cwd" "$work/no-sim"
# The titles, without the counts hbroom inventory writes before them.
(cd "$work/linux-cwd" && "$hbroom" inventory --sim "$work/linux-sim" 2>/dev/null) |
  grep -Ev '^[a-z_]+: [0-9]+$' >"$work/linux-list.txt"
sim_wine="$(hb_wine_path "$work/sim")"
printf '%s\n' \
  "window	Settings" \
  "settext	Edit	$sim_wine" \
  "click	Microsoft Flight Simulator 2002" \
  "click	NEXT STEP" \
  "message	Settings file created successfully!	ok" \
  "message	$unread	ok" \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "list	ListBox	$(hb_wine_path "$work/first-list.txt")" \
  "click	REMOVE SELECTED AIRCRAFT" \
  "message	No aircraft is selected.	ok" \
  "settext	Edit	no such title" \
  "shown	No aircraft title holds the text of the filter box." \
  "command	$settings_item" \
  "window	Settings" \
  "settext	Edit	$(hb_wine_path "$work/no-sim")" \
  "click	NEXT STEP" \
  "message	has no Aircraft folder	yes" \
  "window	Settings" \
  "settext	Edit	$sim_wine" \
  "click	Microsoft Flight Simulator 2002" \
  "click	NEXT STEP" \
  "message	Settings file created successfully!	ok" \
  "message	$unread	ok" \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "list	ListBox	$(hb_wine_path "$work/again-list.txt")" \
  "settext	Edit	VARIANT 2" \
  "list	ListBox	$(hb_wine_path "$work/filtered-list.txt")" \
  "command	$about_item" \
  "window	$about_title" \
  "window	Selecting Aircraft" \
  "command	$about_item" \
  "count	$about_title	1" \
  "window	$about_title" \
  "close" \
  "gone	$about_title" \
  "window	Selecting Aircraft" \
  "close" \
  >"$work/first.txt"
started=$(date +%s)
run_windows "$work/first" "$work/first.txt" || fail "the first run's windows"
echo "first run, list and About: $(($(date +%s) - started)) s"
printf '%s\r\n3' "$sim_wine" >"$work/expected_set.cfg"
cmp "$work/expected_set.cfg" "$work/first/hbroom_set.cfg" ||
  fail "hbroom_set.cfg differs from the bytes the Linux program writes"
grep -i 'variant 2' "$work/linux-list.txt" | cmp - "$work/filtered-list.txt" ||
  fail "the filtered list differs from the titles that hold the filter's text"
[ -s "$work/linux-list.txt" ] || fail "hbroom inventory listed nothing"
cmp "$work/first-list.txt" "$work/again-list.txt" ||
  fail "the selection window after the settings window again lists other titles"
cmp "$work/linux-list.txt" "$work/first-list.txt" || {
  diff "$work/linux-list.txt" "$work/first-list.txt" | head -5 >&2 || true
  fail "the selection window's list differs from hbroom inventory"
}

# 2. A removal through the windows and one by hbroom.exe, on two copies of one hangar.
# A gauge no panel names, which the sweep after the removal moves and counts.
for side in windows console; do
  "$make_hangar" --out "$work/$side-sim" --folders 12 --seed 3 >/dev/null
  mkdir -p "$work/$side-cwd"
  printf 'g' >"$work/$side-sim/Gauges/stray_one.gau"
done
printf '%s\r\n3' "$(hb_wine_path "$work/windows-sim")" >"$work/windows-cwd/hbroom_set.cfg"
printf '%s\n' \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "select	ListBox	3" \
  "focus	ListBox" \
  "hold	Confirm to delete the selected aircraft's files?" \
  "shows	$title" \
  "shows	Removing frees" \
  "details	Confirm to delete the selected aircraft's files?	$(hb_wine_path "$work/details.txt")" \
  "enter	Confirm to delete the selected aircraft's files?" \
  "message	Do you want to remove also all the gauges files	no" \
  "message	Remove process completed.	ok" \
  "message	$ask_sweep	yes" \
  "message	Unused gauges moved to the Unused Gauges folder: 	ok" \
  "window	Selecting Aircraft" \
  "close" \
  >"$work/removal.txt"
(cd "$work/windows-cwd" && hb_run_wine "$prefix" "$hbroom_exe" remove --dry-run --gauges no \
  --sim "$(hb_wine_path "$work/windows-sim")" "$title" | tr -d '\r' >"$work/dry-run.txt") ||
  fail "hbroom.exe remove --dry-run"
started=$(date +%s)
run_windows "$work/windows-cwd" "$work/removal.txt" || fail "the removal through the windows"
echo "removal through the windows: $(($(date +%s) - started)) s"
# The dry run ends with the space freed, which the box shows under its question; its plan is
# the box's details, which end without a line end.
sed '$d' "$work/dry-run.txt" >"$work/dry-run-plan.txt"
printf '\n' >>"$work/details.txt"
[ -s "$work/dry-run.txt" ] && cmp "$work/dry-run-plan.txt" "$work/details.txt" || {
  diff "$work/dry-run-plan.txt" "$work/details.txt" | head -5 >&2 || true
  fail "Show Details... of the confirmation differs from the plan of hbroom.exe remove --dry-run"
}
(cd "$work/console-cwd" && hb_run_wine "$prefix" "$hbroom_exe" remove --yes --gauges no \
  --sim "$(hb_wine_path "$work/console-sim")" "$title" >/dev/null &&
  hb_run_wine "$prefix" "$hbroom_exe" sweep --yes --sim "$(hb_wine_path "$work/console-sim")" \
    >/dev/null) ||
  fail "hbroom.exe remove and sweep"
diff -r "$work/windows-sim" "$work/console-sim" >/dev/null ||
  fail "the trees differ after the two removals"
# The backups lie below the working folder; the records are left out.
rm -f "$work/windows-cwd/hbroom_set.cfg"
diff -r -x removals "$work/windows-cwd" "$work/console-cwd" >/dev/null ||
  fail "the backups differ after the two removals"
[ -n "$(find "$work/windows-cwd/Temp_Path" -type f ! -path '*/removals/*' | head -1)" ] ||
  fail "the removal through the windows backed nothing up"

# 3. The layout at two dpi, both at once: the windows a removal and a restore pass through.
prefix_144="$windows/wineprefix-144"
rm -rf "$prefix_144"
hb_run_wine "$prefix_144" wineboot --init >/dev/null 2>&1 || true
hb_run_wine "$prefix_144" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
  /d 144 /f >/dev/null 2>&1
env WINEPREFIX="$prefix_144" "$hb_wineserver" -w
message_title="Hangarbroom v$version - Message"
restore_title="Restore a removed aircraft"
layout_at() {
  local dpi="$1" at="$work/layout-$1"
  mkdir -p "$at/cwd"
  "$make_hangar" --out "$at/sim" --folders 12 --seed 3 >/dev/null
  printf '%s\n' \
    "window	Settings" \
    "focus	Button" \
    "layout	Settings" \
    "settext	Edit	$(hb_wine_path "$at/sim")" \
    "click	Microsoft Flight Simulator 2002" \
    "click	NEXT STEP" \
    "layout	$message_title" \
    "message	Settings file created successfully!	ok" \
    "layout	$message_title" \
    "message	$ask_sweep	no" \
    "layout	Selecting Aircraft" \
    "window	Selecting Aircraft" \
    "resize	150	120" \
    "redrawn" \
    "layout	Selecting Aircraft" \
    "resize	-100	-80" \
    "redrawn" \
    "focus	ListBox" \
    "command	$about_item" \
    "layout	$about_title" \
    "window	$about_title" \
    "focus	Button" \
    "close" \
    "gone	$about_title" \
    "window	Selecting Aircraft" \
    "focus	ListBox" \
    "key	home" \
    "key	down" \
    "key	down" \
    "key	down" \
    "selected	ListBox	3" \
    "key	return" \
    "layout	$message_title" \
    "message	Confirm to delete the selected aircraft's files?	yes" \
    "layout	$message_title" \
    "message	Do you want to remove also all the gauges files	no" \
    "layout	$message_title" \
    "message	Remove process completed.	ok" \
    "message	$ask_sweep	no" \
    "window	Selecting Aircraft" \
    "focus	ListBox" \
    "command	$restore_item" \
    "layout	$restore_title" \
    "window	$restore_title" \
    "focus	ListBox" \
    "click	Restore" \
    "layout	$message_title" \
    "message	Do you want to restore the removed aircraft?	no" \
    "layout	$message_title" \
    "message	The process was canceled by user.	ok" \
    "window	$restore_title" \
    "focus	ListBox" \
    "close" \
    "gone	$restore_title" \
    "window	Selecting Aircraft" \
    "close" \
    >"$at/script.txt"
  # In its own subshell: the prefix changes for this run only.
  [ "$dpi" = 144 ] && prefix="$prefix_144"
  run_windows "$at/cwd" "$at/script.txt" >"$at/log.txt" 2>&1
}
started=$(date +%s)
layout_at 96 &
at_96=$!
layout_at 144 &
at_144=$!
for dpi in 96 144; do
  pid="$at_96"
  [ "$dpi" = 144 ] && pid="$at_144"
  wait "$pid" || {
    cat "$work/layout-$dpi/log.txt" >&2
    fail "the layout at $dpi dpi"
  }
done
echo "layout at 96 and 144 dpi: $(($(date +%s) - started)) s"

# 4. The filter on 20,000 variants: a keystroke that keeps every line, and clearing the filter,
# are each handled well within a tenth of a second (a list filled a line at a time takes one).
"$make_hangar" --out "$work/large-sim" --folders 5000 --seed 3 >/dev/null
mkdir -p "$work/large-cwd"
printf '%s\r\n3' "$(hb_wine_path "$work/large-sim")" >"$work/large-cwd/hbroom_set.cfg"
printf '%s\n' \
  "message	$ask_sweep	no" \
  "window	Selecting Aircraft" \
  "typetime	Edit	plane 0" \
  "close" \
  >"$work/large.txt"
if run_windows "$work/large-cwd" "$work/large.txt" >"$work/large-times.txt"; then
  tr -d '\r' <"$work/large-times.txt"
  keystroke="$(sed -n 's/^filter_keystroke_ms: \([0-9]*\).*/\1/p' "$work/large-times.txt")"
  clear="$(sed -n 's/^filter_clear_ms: \([0-9]*\).*/\1/p' "$work/large-times.txt")"
  [ -n "$keystroke" ] && [ "$keystroke" -lt 100 ] && [ -n "$clear" ] && [ "$clear" -lt 100 ] ||
    fail "the filter on 20,000 variants is slow: ${keystroke:-?} ms a keystroke, ${clear:-?} ms to clear"
else
  fail "the filter on 20,000 variants"
fi

wait "$later" || status=1
cat "$work/later-sections.log"

[ "$status" = 0 ] && echo "window tests under Wine: 11 passed"
exit "$status"
