#!/usr/bin/env bash
# End-to-end checks of zotel-cli: output formats, exit status and errors.
# Usage: ZOTEL_CLI=path/to/zotel-cli cli_test.sh DATA_DIR
set -u
cli=${ZOTEL_CLI:?}
data=${1:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() { # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name" >&2
  fi
}
same() { [ "$1" == "$2" ] || { printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1" >&2; return 1; }; }

# Packing, listing and extracting an archive.
"$cli" gob pack "$work/TEST.GOB" "$data/SECBASE.LEV" "$data/NOTE.TXT" "$data/NOTE.TXT" 2>"$work/pack.err"
check "pack succeeds" [ $? -eq 0 ]
check "pack reports the duplicate name" grep -q "NOTE.TXT" "$work/pack.err"
lev_size=$(stat -c %s "$data/SECBASE.LEV")
check "list shows index, name, offset, size" same "$("$cli" gob list "$work/TEST.GOB")" \
  "0 SECBASE.LEV 8 $lev_size
1 NOTE.TXT $((8 + lev_size)) 18"
"$cli" gob extract "$work/TEST.GOB" "$work/out"
check "extract succeeds" [ $? -eq 0 ]
check "extracted level is identical" cmp -s "$data/SECBASE.LEV" "$work/out/SECBASE.LEV"
check "extracted note is identical" cmp -s "$data/NOTE.TXT" "$work/out/NOTE.TXT"

# A level read from inside an archive, and a level rewritten.
check "lev info on an archive entry" same "$("$cli" lev info "$work/TEST.GOB:secbase.lev")" \
  "sectors: 2
walls: 7
vertices: 7
textures: 3
adjoins: 0
name: SECBASE"
"$cli" lev resave "$data/SECBASE.LEV" "$work/RESAVED.LEV"
check "resave keeps an editor-written file byte for byte" cmp -s "$data/SECBASE.LEV" "$work/RESAVED.LEV"
check "resave of a file without an information block adds none" bash -c "! grep -q '#%!' '$work/RESAVED.LEV'"

# The editor information block after the PARALLAX line, as the editor writes
# it, and the same block as a hand might have left it, with lines the editor
# does not know: resave writes both as the editor's save does.
with_block() { # BLOCK_LINES... (CR LF added) -> SECBASE.LEV with the block
  awk -v block="$(printf '%s\n' "$@")" -v count=$# '
    BEGIN { split(block, lines, "\n") }
    { print }
    /^PARALLAX/ { for (i = 1; i <= count; i++) printf "%s\r\n", lines[i] }' "$data/SECBASE.LEV"
}
with_block "" "" "#%!ZOTEL INFORMATION" "#%!SEQ" "" "  #%!VERSION 3.0" "  #%!OFFSET 12.5000 -8.0000" \
  "  #%!ZOOM 2.0000" "  #%!GRID 1 16 2" "  #%!LAYER 1 3" "" "  #%!CAMERAS 2" \
  "    #%!CAMERA 1.0000 -2.0000 3.0000 0.500 1.250 1.0000" "    #%!CAMERA 0.0000 0.0000 0.0000 0.000 0.000 4.0000" \
  "" "#%!ENDSEQ" "" >"$work/BLOCK.LEV"
with_block "#%!zotel information" "#%!offset 12.5 -8" "#%!zoom 2" "  SOMETHING ODD 1 2" "#%!GRID 1 16 2" \
  "#%!LAYER 1 3 # layer three" "#%!CAMERA 1 -2 3 0.5 1.25 1" "#%!FUTURE 7" "#%!CAMERA 0 0 0 0 0 4" >"$work/HAND.LEV"
"$cli" lev resave "$work/BLOCK.LEV" "$work/BLOCK_RESAVED.LEV"
check "resave keeps the editor information block byte for byte" cmp -s "$work/BLOCK.LEV" "$work/BLOCK_RESAVED.LEV"
"$cli" lev resave "$work/HAND.LEV" "$work/HAND_RESAVED.LEV"
check "resave writes a hand-made block as the editor does" cmp -s "$work/BLOCK.LEV" "$work/HAND_RESAVED.LEV"

# Files that are no level, or that end inside their sectors, are read with a warning.
head -c 1500 "$data/SECBASE.LEV" >"$work/CUT.LEV"
"$cli" lev info "$work/CUT.LEV" >/dev/null 2>"$work/cut.err"
check "a cut level reads with a warning" grep -q "ends before the sectors" "$work/cut.err"
"$cli" lev info "$data/NOTE.TXT" >/dev/null 2>"$work/note.err"
check "a text file reads with a warning" grep -q "does not start with a LEV version line" "$work/note.err"
"$cli" lev info "$data/SECBASE.LEV" >/dev/null 2>"$work/whole.err"
check "a whole level reads without a warning" [ ! -s "$work/whole.err" ]

# Objects, INF scripts, assets and level lists.
check "o info counts objects and classes" same "$("$cli" o info "$data/COMMUNITY.O" | head -6)" \
  "objects: 8
pods: 1
sprites: 2
frames: 2
sounds: 1
class SPIRIT: 1"
"$cli" o resave "$data/COMMUNITY.O" "$work/RESAVED.O"
check "o resave writes the tidy form" cmp -s "$data/TIDY.O" "$work/RESAVED.O"
check "inf info counts items" same "$("$cli" inf info "$data/COMMUNITY.INF")" \
  "items: 5
sector items: 2
line items: 2
classes: 7"
check "asset info of a BM" same "$("$cli" asset info "$data/PLAIN.BM" | sed -n 1,3p)" \
  "format: BM
name: PLAIN.BM
size: 2 x 3"
"$cli" asset png "$data/CRATE.3DO" "$work/crate.png"
check "asset png draws a model" [ -s "$work/crate.png" ]
check "lvl info lists the levels" same "$("$cli" lvl info "$data/JEDI.LVL" | sed -n 1,2p)" \
  "levels: 4
SECBASE	Secret Base"
"$cli" gob pack "$work/ASSETS.GOB" "$data/PLAIN.BM" "$data/CRATE.3DO"
check "asset info of an archive entry" same "$("$cli" asset info "$work/ASSETS.GOB:crate.3do" | sed -n 1p)" "format: 3DO"

# An archive whose entry name would leave the target folder, and one whose
# directory points outside the file.
printf 'GOB\n\x0c\x00\x00\x00ABCD\x02\x00\x00\x00\x08\x00\x00\x00\x04\x00\x00\x00../EVIL\x00\x00\x00\x00\x00\x00\x08\x00\x00\x00\xff\x00\x00\x00FAR.TXT\x00\x00\x00\x00\x00\x00' >"$work/EVIL.GOB"
"$cli" gob extract "$work/EVIL.GOB" "$work/evil/inner" 2>"$work/evil.err"
check "extract skips unsafe names" [ ! -e "$work/evil/EVIL" ]
check "extract says what it skipped" grep -q "skipped entry 0" "$work/evil.err"
check "list drops entries outside the file" same "$("$cli" gob list "$work/EVIL.GOB" 2>/dev/null)" "0 ../EVIL 8 4"

# The level check: one finding a line, exit 1 only with errors; the O and
# INF files beside the level are found whatever their case; --game adds the
# resource look-up over the game's archives and the level's own folder.
mkdir -p "$work/chk/warn" "$work/chk/err" "$work/chk/game/loose"
"$cli" lev check "$data/SECBASE.LEV" >"$work/chk/out.txt"
check "check of a clean level exits 0" [ $? -eq 0 ]
check "check of a clean level prints nothing" [ ! -s "$work/chk/out.txt" ]
cp "$data/SECBASE.LEV" "$work/chk/warn/secbase.lev"
printf 'O 1.1\r\nLEVELNAME SECBASE\r\nOBJECTS 2\r\n  CLASS: SPIRIT DATA: 0 X: 0.00 Y: 0.00 Z: 0.00 PCH: 0.00 YAW: 0.00 ROL: 0.00 DIFF: -3\r\n  CLASS: SPIRIT DATA: 0 X: 1.00 Y: 0.00 Z: 1.00 PCH: 0.00 YAW: 0.00 ROL: 0.00 DIFF: -3\r\n' \
  >"$work/chk/warn/SecBase.O"
out=$("$cli" lev check "$work/chk/warn/secbase.lev")
check "check with warnings only exits 0" [ $? -eq 0 ]
check "check reads the O file beside the level" same "$out" \
  "warning: level: The level has 2 player starts (SPIRIT objects); the game uses one."
awk '/CEILING ALTITUDE/ && !done { sub(/-16.00/, "8.00"); done = 1 } { print }' "$data/SECBASE.LEV" >"$work/chk/err/BROKEN.LEV"
printf 'INF 1.0\r\nLEVELNAME BROKEN\r\nITEMS 2\r\nITEM: SECTOR NAME: nowhere\r\n SEQ\r\n CLASS: ELEVATOR BASIC\r\n SEQEND\r\nITEM: LINE NAME: complete NUM: 3\r\n SEQ\r\n CLASS: TRIGGER\r\n SEQEND\r\n' \
  >"$work/chk/err/broken.inf"
out=$("$cli" lev check "$work/chk/err/BROKEN.LEV")
check "check with errors exits 1" [ $? -eq 1 ]
check "check prints errors and reads the INF file beside the level" same "$out" \
  "error: sector 0 (START): The ceiling is below the floor.
error: INF item 0 (NOWHERE): The INF item names sector NOWHERE, which the level does not have.
error: INF item 1 (COMPLETE): The INF item names wall 3 of sector COMPLETE, which has 3 walls."
out=$("$cli" lev check --json "$work/chk/err/BROKEN.LEV")
check "check --json exits 1 with errors" [ $? -eq 1 ]
check "check --json lists the findings" same "$out" \
  '{"errors": 3, "warnings": 0, "findings": [
  {"severity": "error", "problem": "ceiling-below-floor", "element": "sector", "sector": 0, "index": -1, "name": "START", "message": "The ceiling is below the floor."},
  {"severity": "error", "problem": "inf-no-sector", "element": "INF item", "sector": -1, "index": 0, "name": "NOWHERE", "message": "The INF item names sector NOWHERE, which the level does not have."},
  {"severity": "error", "problem": "inf-no-wall", "element": "INF item", "sector": -1, "index": 1, "name": "COMPLETE", "message": "The INF item names wall 3 of sector COMPLETE, which has 3 walls."}
]}'
check "check --json of a clean level" same "$("$cli" lev check --json "$data/SECBASE.LEV")" \
  '{"errors": 0, "warnings": 0, "findings": []}'
cp "$data/PLAIN.BM" "$work/chk/game/loose/IF3.BM"
cp "$data/PLAIN.BM" "$work/chk/game/loose/IPBIGLT.BM"
"$cli" gob pack "$work/chk/game/textures.gob" "$work/chk/game/loose/IF3.BM" "$work/chk/game/loose/IPBIGLT.BM"
out=$("$cli" lev check --game "$work/chk/game" "$work/chk/warn/secbase.lev")
check "check --game exits 1 for a texture found nowhere" [ $? -eq 1 ]
check "check --game names the missing texture" same "$(grep '^error' <<<"$out")" \
  "error: resource RWCLEAN1.BM: The texture RWCLEAN1.BM is neither in the project folder nor in the game's archives."
cp "$data/PLAIN.BM" "$work/chk/warn/rwclean1.bm"
"$cli" lev check --game "$work/chk/game" "$work/chk/warn/secbase.lev" >/dev/null
check "check --game finds a texture in the level's folder" [ $? -eq 0 ]

# A test archive whose player starts elsewhere: only the packed O file says
# so, the project's stays byte for byte; a start outside every sector packs
# nothing.
mkdir -p "$work/proj"
cp "$data/SECBASE.LEV" "$work/proj/SECBASE.LEV"
cp "$data/TIDY.O" "$work/proj/secbase.o"
"$cli" project pack --start 4.5,-8,270 "$work/proj" SECBASE "$work/START.GOB"
check "pack --start succeeds" [ $? -eq 0 ]
check "pack --start leaves the project's O file alone" cmp -s "$data/TIDY.O" "$work/proj/secbase.o"
"$cli" gob extract "$work/START.GOB" "$work/start"
check "pack --start moves the packed player start" \
  grep -q "CLASS: SPIRIT	DATA: 0  X: 4.50 Y: 0.00 Z: -8.00  PCH: 0.00 YAW: 270.00" "$work/start/SECBASE.O"
"$cli" project pack "$work/proj" SECBASE "$work/START.GOB" --start 1,2
"$cli" gob extract "$work/START.GOB" "$work/start2"
check "pack --start without a yaw keeps the level's" \
  grep -q "CLASS: SPIRIT	DATA: 0  X: 1.00 Y: 0.00 Z: 2.00  PCH: 0.00 YAW: 90.00" "$work/start2/SECBASE.O"

# Errors: one line on stderr, exit status 1.
for args in "lev info $work/missing.lev" "lev info $work/TEST.GOB:NOPE.LEV" "gob list $work/missing.gob" \
            "gob pack $work/x.gob $work/missing.txt" "lev resave $data/SECBASE.LEV $work/no/such/dir/X.LEV" \
            "nosuchgroup" "lev nosuchcommand" "o info $work/missing.o" "inf info $work/missing.inf" \
            "asset info $work/missing.bm" "lvl info $work/missing.lvl" "project pack $work/nofolder X $work/y.gob" \
            "lev check $work/missing.lev" "lev check $data/NOTE.TXT" "lev check --game $work/nogame $data/SECBASE.LEV" \
            "lev check --game $work $data/SECBASE.LEV" "lev check --frobnicate $data/SECBASE.LEV" "lev check" \
            "project pack --start 100,100 $work/proj SECBASE $work/x.gob" \
            "project pack --start 1 $work/proj SECBASE $work/x.gob" "project pack $work/proj SECBASE $work/x.gob --start"; do
  # shellcheck disable=SC2086
  "$cli" $args >"$work/out.txt" 2>"$work/err.txt"
  status=$?
  check "'$args' exits 1" [ $status -eq 1 ]
  check "'$args' explains itself on stderr" [ -s "$work/err.txt" ]
done
check "no partial output archive" [ ! -e "$work/x.gob" ]

for args in "--help" "gob --help" "gob list --help" "lev --help" "lev info --help" "o --help" "inf --help" \
            "asset --help" "project --help" "lvl --help" "lev check --help"; do
  # shellcheck disable=SC2086
  "$cli" $args >"$work/help.txt" 2>&1
  check "'$args' exits 0" [ $? -eq 0 ]
  check "'$args' prints usage" grep -q "usage" "$work/help.txt"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
