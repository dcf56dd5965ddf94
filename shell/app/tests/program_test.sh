#!/usr/bin/env bash
# Starts the zotel program as a user would, under Xvfb, with the automation
# switch: once without settings or game folder, once with a settings file and
# a level on the command line that is not there, once with a level that
# opens. Checks its exit status, what it says on standard error and the log
# it writes beside itself.
# Usage: program_test.sh ZOTEL LSAN_SUPPRESSIONS LEVEL_FOLDER
set -uo pipefail
zotel="$1"
export LSAN_OPTIONS="suppressions=$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/home"
cp "$zotel" "$work/program/zotel"
export XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home"
export ZOTEL_AUTOMATION=1 ZOTEL_AUTOMATION_EXIT=1 QT_QPA_PLATFORM=xcb

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# expect_in_order FILE LINE... : each line occurs, in this order.
expect_in_order() {
  local file="$1" from=1 line found
  shift
  for line in "$@"; do
    found=$(tail -n "+$from" "$file" | grep -n -F -m1 -- "$line" | cut -d: -f1)
    if [ -z "$found" ]; then
      fail "missing or out of order in $(basename "$file"): $line"
      return
    fi
    from=$((from + found))
  done
}
run() {
  (cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$work/program/zotel" "$@" \
    > "$work/out.txt" 2> "$work/err.txt")
}

# 1. No settings file, no game folder.
run
status=$?
[ "$status" -eq 0 ] || fail "first start ended with status $status"
expect_in_order "$work/err.txt" \
  "startup: settings: none at $work/program/zotel.ini, defaults used" \
  "automation: Warning: The path to the installation directory of Dark Forces is not correctly set. -> OK" \
  "automation: Settings (Folders) -> Cancel" \
  "startup: splash shown" \
  "startup: main frame shown" \
  "startup: splash: Initializing DirectX 9..." \
  "startup: framework started" \
  "startup: splash: Loading TEXTURES.GOB..." \
  "startup: splash: Loading SOUNDS.GOB..." \
  "automation: Warning: This program is alpha software." \
  "startup: ready"
[ -f "$work/program/log.txt" ] || fail "no log.txt beside the program"
expect_in_order "$work/program/log.txt" "Brimwether Zotel 3.0 Alpha 3" "Log file system opened." \
  "No game folder is set: the game's resource lists stay empty." "Start-up: main frame ready in " \
  "Log file system closed."
[ ! -e "$work/program/zotel.ini" ] || fail "Cancel must not write zotel.ini"

# 2. A settings file with a game folder without archives, and a level to open.
printf '[Paths]\r\nDFPath=%s/nogame\r\n[Preview]\r\nInitialWidth=abc\r\n' "$work" > "$work/program/zotel.ini"
run "$work/levels/SECBASE.LEV"
status=$?
[ "$status" -eq 0 ] || fail "second start ended with status $status"
if grep -q "installation directory" "$work/err.txt"; then
  fail "the game folder was asked for although it is set"
fi
expect_in_order "$work/err.txt" "startup: settings: $work/program/zotel.ini" \
  "automation: Warning: This program is alpha software." "startup: open level: $work/levels/SECBASE.LEV" \
  "automation: Error: The level $work/levels/SECBASE.LEV could not be opened. -> OK" "startup: no level window" \
  "startup: ready"
expect_in_order "$work/program/log.txt" "zotel.ini: [Preview] InitialWidth=abc is not a valid width" \
  "Required GOB TEXTURES.GOB not found."

# 3. A level that opens: the program starts with its level window.
mkdir -p "$work/levels"
cp "$3"/* "$work/levels/"
run "$work/levels/TWOROOMS.LEV"
status=$?
[ "$status" -eq 0 ] || fail "third start ended with status $status"
expect_in_order "$work/err.txt" "startup: open level: $work/levels/TWOROOMS.LEV" "startup: level window: TWOROOMS" \
  "startup: ready"
if grep -q "automation: Confirm" "$work/err.txt"; then
  fail "an unchanged level asked about unsaved changes"
fi

if [ "$failures" -ne 0 ]; then
  echo "--- standard error of the last run"
  cat "$work/err.txt"
  exit 1
fi
echo "program test passed"
