#!/usr/bin/env bash
# Runs `hbroom inventory --json` on two copies of one generated hangar: the Linux hbroom on one,
# hbroom.exe under Wine on the other, reached through its Z: drive path. The two outputs must
# be the same tables once the simulator folder and the separators are written alike, and the two
# trees must hold the same bytes afterwards (both programs repair LF-only files the same way).
# The hangar also holds an aircraft named the way a Windows installer under Wine names it: folder
# names in UTF-8 on disk, aircraft.cfg in Windows-1252. The removal plan of its variant
# (`hbroom remove --dry-run --json`, the title given as a terminal types it) must be the same
# too, with the texture folder found; so must the plans for a panel another aircraft borrows by
# its lender's short name, and for one borrowed from the root of a drive outside the prefix.
# A variant with sim=con and checklist=nul is listed by both, each naming the two files as ones
# Wine cannot open; a title in Windows-1258 (vi_VN.UTF-8, built with localedef into LOCPATH)
# gives both the same tables and plan.
#
# Usage: tools/compare-inventory-wine.sh NATIVE_BUILD_DIR WINDOWS_BUILD_DIR
# The Wine prefix is WINDOWS_BUILD_DIR/wineprefix (tools/test-windows.sh makes it).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
# Both programs, and Wine, in Windows-1252, the code page of the aircraft.cfg written below.
export LC_ALL=C.UTF-8

usage="usage: tools/compare-inventory-wine.sh NATIVE_BUILD_DIR WINDOWS_BUILD_DIR"
native="$(hb_build_dir "${1:?$usage}")"
windows="$(hb_build_dir "${2:?$usage}")"

hbroom="$native/src/cli/hbroom"
make_hangar="$native/tools/make-hangar/make-hangar"
hbroom_exe="$windows/src/cli/hbroom.exe"
hb_require_built compare-inventory-wine "$hbroom" "$make_hangar" "$hbroom_exe"

work="$windows/inventory-compare"
rm -rf "$work"
mkdir -p "$work/linux-cwd" "$work/wine-cwd"
"$make_hangar" --out "$work/linux-sim" --folders 60 --seed 7 >/dev/null
"$make_hangar" --out "$work/wine-sim" --folders 60 --seed 7 >/dev/null
for sim in "$work/linux-sim" "$work/wine-sim"; do
  caravan="$sim/Aircraft/Caravan_été"
  mkdir -p "$caravan/texture.été" "$caravan/texture.Š"
  # "Caravan été €" with texture=été, and "Caravan Š" with texture=Š, in Windows-1252.
  printf '[fltsim.0]\r\ntitle=Caravan \xe9t\xe9 \x80\r\nsim=caravan\r\ntexture=\xe9t\xe9\r\n' \
    >"$caravan/aircraft.cfg"
  printf '[fltsim.1]\r\ntitle=Caravan \x8a\r\nsim=caravan\r\ntexture=\x8a\r\n' >>"$caravan/aircraft.cfg"
  printf 'bmp' >"$caravan/texture.été/Š.bmp"
  printf 'bmp' >"$caravan/texture.Š/€.bmp"
  # A panel another aircraft borrows by the short name Wine makes for its folder (LEND~U4J for
  # "Lender Cub", as Wine 8's GetShortPathNameW reports it).
  mkdir -p "$sim/Aircraft/Lender Cub/panel" "$sim/Aircraft/Jodel ZS/panel"
  printf '[fltsim.0]\r\ntitle=Lender Cub\r\nsim=cub\r\npanel=\r\n' >"$sim/Aircraft/Lender Cub/aircraft.cfg"
  printf '[Window00]\r\ngauge00=cub_gauges!asi\r\n' >"$sim/Aircraft/Lender Cub/panel/panel.cfg"
  printf '[fltsim.0]\r\ntitle=Jodel ZS\r\nsim=jodel\r\npanel=\r\n' >"$sim/Aircraft/Jodel ZS/aircraft.cfg"
  printf '[fltsim]\r\nalias=LEND~U4J\\panel\r\n' >"$sim/Aircraft/Jodel ZS/panel/panel.cfg"
  # sim=con and checklist=nul name con.air and nul.cfg, which Wine takes for its devices CON and
  # NUL: both programs list the variant, and say that Wine cannot open the two files.
  mkdir -p "$sim/Aircraft/Devices Cub"
  printf '[fltsim.0]\r\ntitle=Devices Cub\r\nsim=con\r\nchecklist=nul\r\n' \
    >"$sim/Aircraft/Devices Cub/aircraft.cfg"
  printf 'air' >"$sim/Aircraft/Devices Cub/con.air"
  printf 'list' >"$sim/Aircraft/Devices Cub/nul.cfg"
done

wine_sim="$(hb_wine_path "$work/wine-sim")"
(cd "$work/linux-cwd" && "$hbroom" inventory --sim "$work/linux-sim" --json) >"$work/linux.json"
(cd "$work/wine-cwd" &&
  hb_run_wine "$windows/wineprefix" "$hbroom_exe" inventory --sim "$wine_sim" --json) \
  >"$work/wine.json"
title='Caravan été €'
(cd "$work/linux-cwd" && "$hbroom" remove "$title" --sim "$work/linux-sim" --dry-run --json) \
  >"$work/linux.plan.json"
(cd "$work/wine-cwd" && hb_run_wine "$windows/wineprefix" "$hbroom_exe" remove "$title" \
  --sim "$wine_sim" --dry-run --json) >"$work/wine.plan.json"
(cd "$work/linux-cwd" && "$hbroom" remove 'Lender Cub' --sim "$work/linux-sim" --dry-run --json) \
  >"$work/linux.lender.json"
(cd "$work/wine-cwd" && hb_run_wine "$windows/wineprefix" "$hbroom_exe" remove 'Lender Cub' \
  --sim "$wine_sim" --dry-run --json) >"$work/wine.lender.json"

# The simulator folder becomes <SIM> (in any letter case: BorrowedPanels holds lower-cased
# paths), the working folder <CWD>; in JSON a "\" is written "\\", and both become "/". The
# console under Wine ends lines with CR LF. One table row a line, so a difference shows as the
# rows that differ.
normalise='s/\r$//; s/\Q$ENV{SIM}\E/<SIM>/gi; s/\Q$ENV{CWD}\E/<CWD>/gi; s{\\\\}{/}g;
  s/(\},|\],)/$1\n/g'
wine_cwd="$(hb_wine_path "$work/wine-cwd")"
for output in json plan.json lender.json; do
  SIM="$work/linux-sim" CWD="$work/linux-cwd" perl -pe "$normalise" "$work/linux.$output" \
    >"$work/linux.normal.$output"
  SIM="${wine_sim//\\/\\\\}" CWD="${wine_cwd//\\/\\\\}" perl -pe "$normalise" \
    "$work/wine.$output" >"$work/wine.normal.$output"
done

# Ends the check unless the two normalised outputs named `$1` are the same; the rest of the
# arguments say what differs.
same_on_both() {
  local output="$1" diff="$work/$1.diff"
  shift
  if ! diff -u "$work/linux.normal.$output" "$work/wine.normal.$output" >"$diff"; then
    echo "$* (see $diff)" >&2
    head -40 "$diff" | cut -c1-240 >&2
    exit 1
  fi
}

rows="$(grep -o '"Title":' "$work/linux.normal.json" | wc -l)"
panels="$(grep -o '"PanelFolder":' "$work/linux.normal.json" | wc -l)"
same_on_both json "hbroom inventory --json: Wine and Linux DIFFER"
same_on_both plan.json "hbroom remove --dry-run --json: Wine and Linux DIFFER"
same_on_both lender.json \
  "hbroom remove --dry-run --json: Wine and Linux DIFFER on the panel lent by its short name"
if ! grep -q '"kind":"panel",[^}]*"keepReason":"another panel borrows it' "$work/linux.lender.json"; then
  echo "hbroom remove --dry-run --json: the panel borrowed through LEND~U4J is not kept" >&2
  exit 1
fi
for side in linux wine; do
  if ! grep -q '"List1":\[[^]]*"Devices Cub"' "$work/$side.json" ||
    ! grep -q '"WineCannotOpen":\[{"path":"[^"]*con.air","reason":"Wine takes its name for the device CON' \
      "$work/$side.json"; then
    echo "hbroom inventory --json ($side): the variant with sim=con is not listed, or not as one" \
      "Wine cannot open" >&2
    exit 1
  fi
done
if ! grep -q '"name":"texture.été","isFolder":true,"remove":true,"keepReason":""' \
  "$work/linux.plan.json"; then
  echo "hbroom remove --dry-run --json: texture=été did not find the folder texture.été" >&2
  exit 1
fi
if ! diff -r "$work/linux-sim" "$work/wine-sim" >"$work/tree.diff"; then
  echo "hbroom inventory: the two hangars differ after the run (see $work/tree.diff)" >&2
  head -20 "$work/tree.diff" >&2
  exit 1
fi
if [ "$rows" -eq 0 ]; then
  echo "hbroom inventory --json: no aircraft listed, nothing compared" >&2
  exit 1
fi
# A simulator on drive D:, whose link leads outside the prefix, with a panel borrowed from the
# drive's root (\Sim\...): Wine finds it on the simulator's own drive, and so must Linux, which
# finds the drive by the link that reaches the simulator folder. Each side has its own D:.
drive_plan() {
  local side="$1" drive="$work/$1-d"
  mkdir -p "$drive/Sim/Aircraft/C172/panel" "$drive/Sim/Aircraft/Jodel/panel" "$drive/Sim/Gauges" \
    "$work/$side-d-cwd"
  printf '[fltsim.0]\r\ntitle=C172 on D\r\nsim=c172\r\npanel=\r\n' >"$drive/Sim/Aircraft/C172/aircraft.cfg"
  printf '[Window00]\r\ngauge00=c172_gauges!asi\r\n' >"$drive/Sim/Aircraft/C172/panel/panel.cfg"
  printf 'g' >"$drive/Sim/Gauges/c172_gauges.gau"
  printf '[fltsim.0]\r\ntitle=Jodel on D\r\nsim=jodel\r\npanel=\r\n' >"$drive/Sim/Aircraft/Jodel/aircraft.cfg"
  printf '[fltsim]\r\nalias=\\Sim\\Aircraft\\C172\\panel\r\n' >"$drive/Sim/Aircraft/Jodel/panel/panel.cfg"
}
drive_plan linux
drive_plan wine
linux_prefix="$work/linux-prefix"
mkdir -p "$linux_prefix/dosdevices"
ln -sfn "$work/linux-d" "$linux_prefix/dosdevices/d:"
wine_drive="$windows/wineprefix/dosdevices/d:"
ln -sfn "$work/wine-d" "$wine_drive"
(cd "$work/linux-d-cwd" && WINEPREFIX="$linux_prefix" "$hbroom" remove 'C172 on D' \
  --sim "$work/linux-d/Sim" --dry-run --json) >"$work/linux.drive.json"
(cd "$work/wine-d-cwd" && hb_run_wine "$windows/wineprefix" "$hbroom_exe" remove 'C172 on D' \
  --sim 'D:\Sim' --dry-run --json) >"$work/wine.drive.json"
rm -f "$wine_drive"
SIM="$work/linux-d/Sim" CWD="$work/linux-d-cwd" perl -pe "$normalise" "$work/linux.drive.json" \
  >"$work/linux.normal.drive.json"
wine_d_cwd="$(hb_wine_path "$work/wine-d-cwd")"
SIM='D:\\Sim' CWD="${wine_d_cwd//\\/\\\\}" perl -pe "$normalise" "$work/wine.drive.json" \
  >"$work/wine.normal.drive.json"
same_on_both drive.json "hbroom remove --dry-run --json: Wine and Linux DIFFER on a simulator on a" \
  "drive outside the prefix"
if ! grep -q '"kind":"panel",[^}]*"keepReason":"another panel borrows it' "$work/linux.drive.json"; then
  echo "hbroom remove --dry-run --json: the panel borrowed from the root of drive D: is not kept" >&2
  exit 1
fi
# A title in Windows-1258 under vi_VN.UTF-8, a locale this machine need not have installed: it is
# built here, and both programs, and Wine, find it through LOCPATH. Wine then reports code page
# 1258, and so must the Linux program choose.
locales="$work/locales"
mkdir -p "$locales"
localedef -i vi_VN -f UTF-8 "$locales/vi_VN.UTF-8" 2>/dev/null || true
if [ ! -f "$locales/vi_VN.UTF-8/LC_CTYPE" ]; then
  echo "compare-inventory-wine: localedef could not build vi_VN.UTF-8 (Debian package locales)" >&2
  exit 1
fi
for side in linux wine; do
  plane="$work/$side-vi/Aircraft/Máy_bay_Đà"
  mkdir -p "$plane/texture.đà" "$work/$side-vi/Gauges" "$work/$side-vi-cwd"
  # "Máy bay Đà" with texture=đà, in Windows-1258: a name that ends in a letter beyond ASCII.
  printf '[fltsim.0]\r\ntitle=M\xe1y bay \xd0\xe0\r\nsim=may\r\ntexture=\xf0\xe0\r\n' \
    >"$plane/aircraft.cfg"
  printf '[fltsim.1]\r\ntitle=M\xe1y bay hai\r\nsim=may\r\n' >>"$plane/aircraft.cfg"
  printf 'bmp' >"$plane/texture.đà/Đà.bmp"
done
vi_env=(LOCPATH="$locales" LC_ALL=vi_VN.UTF-8)
vi_title='Máy bay Đà'
(cd "$work/linux-vi-cwd" && env "${vi_env[@]}" "$hbroom" inventory --sim "$work/linux-vi" --json) \
  >"$work/linux.vi.json"
(cd "$work/linux-vi-cwd" && env "${vi_env[@]}" "$hbroom" remove "$vi_title" \
  --sim "$work/linux-vi" --dry-run --json) >"$work/linux.viplan.json"
wine_vi="$(hb_wine_path "$work/wine-vi")"
(cd "$work/wine-vi-cwd" && env "${hb_wine_env[@]}" "${vi_env[@]}" WINEPREFIX="$windows/wineprefix" \
  "$hb_wine" "$hbroom_exe" inventory --sim "$wine_vi" --json) >"$work/wine.vi.json"
(cd "$work/wine-vi-cwd" && env "${hb_wine_env[@]}" "${vi_env[@]}" WINEPREFIX="$windows/wineprefix" \
  "$hb_wine" "$hbroom_exe" remove "$vi_title" --sim "$wine_vi" --dry-run --json) \
  >"$work/wine.viplan.json"
wine_vi_cwd="$(hb_wine_path "$work/wine-vi-cwd")"
for output in vi.json viplan.json; do
  SIM="$work/linux-vi" CWD="$work/linux-vi-cwd" perl -pe "$normalise" "$work/linux.$output" \
    >"$work/linux.normal.$output"
  SIM="${wine_vi//\\/\\\\}" CWD="${wine_vi_cwd//\\/\\\\}" perl -pe "$normalise" \
    "$work/wine.$output" >"$work/wine.normal.$output"
done
same_on_both vi.json "hbroom inventory --json: Wine and Linux DIFFER on a title in Windows-1258"
same_on_both viplan.json \
  "hbroom remove --dry-run --json: Wine and Linux DIFFER on a variant titled in Windows-1258"
if ! grep -q '"List1":\["Máy bay Đà","Máy bay hai"\]' "$work/linux.vi.json" ||
  ! grep -q '"name":"texture.đà","isFolder":true,"remove":true,"keepReason":""' \
    "$work/linux.viplan.json"; then
  echo "hbroom under vi_VN.UTF-8: the title or texture=đà lost its last letter" >&2
  exit 1
fi
echo "hbroom inventory --json: Wine and Linux print the same tables" \
  "($rows aircraft rows, $panels panel rows; paths aside), and leave the same bytes on disk;" \
  "the same removal plans for a variant named in Windows-1252, for a panel lent by its short" \
  "name and for one borrowed from the root of a drive outside the prefix; the same tables and" \
  "plan for a title in Windows-1258; both list a variant whose sim is con"
