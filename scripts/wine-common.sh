# Sourced by the scripts that run Windows programs under Wine: a fresh Wine
# prefix in a temporary folder, one Wine server for the whole script, and
# the environment Windows programs built against Qt for MinGW need.
#
#   . scripts/wine-common.sh
#   wine_start [QT_PREFIX]  # a fresh prefix; sets WINEPREFIX and the rest
#   wine_short_temp         # C:\t as the temporary folder (see below)
#   wine_run PROGRAM.exe ARGUMENTS...   # Wine's own diagnostics dropped
#   wine_stop               # ends the server and removes the prefix
#
# wine_start exports:
#   WINEPATH             with QT_PREFIX: Qt's DLLs and the MinGW runtime's,
#                        found by the programs of the build tree (a packed
#                        folder finds its own, without it);
#   WINEQT_QPA_FONTDIR   a folder of Debian's Liberation fonts, which Qt's
#                        offscreen platform reads on Windows (Wine passes no
#                        variable named QT_* to a program: WINEQT_X reaches
#                        it as QT_X);
#   LC_ALL=C.UTF-8       English texts and "." as the decimal mark, and
#                        file names with umlauts kept as they are (under
#                        LC_ALL=C, Wine cannot name them on the Linux side).
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
mingw_runtime_dirs=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

wine_start() {
  local qt=${1:-}
  wine_prefix_dir=$(mktemp -d)
  export WINEPREFIX="$wine_prefix_dir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir "$WINEPREFIX"
  export LC_ALL=C.UTF-8
  if [ -n "$qt" ]; then
    local path="Z:${qt//\//\\}\\bin"
    local dir
    for dir in "${mingw_runtime_dirs[@]}"; do path+=";Z:${dir//\//\\}"; done
    export WINEPATH="$path"
  else
    unset WINEPATH
  fi
  mkdir -p "$wine_prefix_dir/fonts"
  ln -s /usr/share/fonts/truetype/liberation/*.ttf "$wine_prefix_dir/fonts/"
  export WINEQT_QPA_FONTDIR="Z:${wine_prefix_dir//\//\\}\\fonts"
  # One server for the whole run, so that the programs the tests start do
  # not each wait for a new one.
  "$wineserver" -p
  "$wine" wineboot --init >/dev/null 2>&1 || true
}

# The temporary folder C:\t: names in it are no longer than in Linux's
# /tmp, so a test that shows a temporary file's name shows it whole on both
# (the window leaves out the middle of a long name). Wine's own,
# C:\users\<user>\Temp, is 15 characters longer.
wine_short_temp() {
  mkdir -p "$WINEPREFIX/drive_c/t"
  local name
  for name in TEMP TMP; do
    "$wine" reg add 'HKCU\Environment' /v "$name" /t REG_SZ /d 'C:\t' /f >/dev/null 2>&1
  done
}

wine_run() {
  "$wine" "$@" 2> >(grep -Ev '^[0-9a-f]{4}:(err|fixme|warn|trace):|^wine: ' >&2)
}

wine_stop() {
  [ -n "${wine_prefix_dir:-}" ] || return 0
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$wine_prefix_dir"
  wine_prefix_dir=
}
