#!/usr/bin/env bash
# Writes seeds of the page_rebuild target into fuzz/corpus/page_rebuild: a
# new small file with three of the program's tables (pages of 512 bytes, so
# that Sports' definition runs on to an overflow page of the catalogue and
# History fills several leaves), damaged in the ways the repair takes apart:
#   cut       cut short within a page past the middle
#   leaf      the page-type byte of History's first leaf zeroed
#   catalogue the page-type byte of page 1 zeroed (no definition reads through SQLite)
#   definition a letter of Programs' definition changed (it no longer parses)
#   overflow  0xff x 64 at offset 8 of the catalogue's overflow page
# Each file is named by the SHA-1 of its bytes, as libFuzzer names what it
# finds; the header holds the version of the SQLite that wrote it, so another
# SQLite writes the same seeds under other names (the older ones can go).
# Needs the sqlite3 command-line shell, installed here when missing.
#   fuzz/page_rebuild_seeds.sh
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v sqlite3 > /dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends sqlite3
fi
out=corpus/page_rebuild
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

new=$work/new.mdb
sqlite3 "$new" <<'SQL'
PRAGMA page_size=512;
PRAGMA application_id=1448365105;
CREATE TABLE "Programs" ("ProgramID" INTEGER PRIMARY KEY AUTOINCREMENT, "ProgramDescription" VARCHAR(50) COLLATE NOCASE CONSTRAINT "FieldSize:ProgramDescription" CHECK(length("ProgramDescription") <= 50), "ProgramType" SMALLINT, "ProgramExpanded" BOOLEAN NOT NULL);
CREATE UNIQUE INDEX "Programs|ProgramID|p" ON "Programs" ("ProgramID");
CREATE TABLE "Sports" ("SportID" INTEGER PRIMARY KEY AUTOINCREMENT, "SportDescription" VARCHAR(50) COLLATE NOCASE CONSTRAINT "FieldSize:SportDescription" CHECK(length("SportDescription") <= 50), "SportProgramID" INTEGER, "SportExpanded" BOOLEAN, "SportThisSeasonBeginDate" DATETIME, "SportThisSeasonEndDate" DATETIME, "SportThisPreSeasonBeginDate" DATETIME, "SportThisPreSeasonEndDate" DATETIME, "SportThisGameSeasonBeginDate" DATETIME, "SportThisGameSeasonEndDate" DATETIME, "SportThisOffSeasonBeginDate" DATETIME, "SportThisOffSeasonEndDate" DATETIME, "SportLastSeasonBeginDate" DATETIME, "SportLastSeasonEndDate" DATETIME, "SportLastPreSeasonBeginDate" DATETIME, "SportLastPreSeasonEndDate" DATETIME, "SportLastGameSeasonBeginDate" DATETIME, "SportLastGameSeasonEndDate" DATETIME, "SportLastOffSeasonBeginDate" DATETIME, "SportLastOffSeasonEndDate" DATETIME, "SportLogsExpanded" BOOLEAN, "SportRankingsExpanded" BOOLEAN, "SportCardsExpanded" BOOLEAN, "SportTeamsExpanded" BOOLEAN, "SportTemplatesExpanded" BOOLEAN);
CREATE UNIQUE INDEX "Sports|SportID|p" ON "Sports" ("SportID");
CREATE TABLE "History" ("HistoryID" INTEGER PRIMARY KEY AUTOINCREMENT, "HistorySheetID" INTEGER, "HistoryDate" DATETIME, "HistoryValue" FLOAT, "HistoryBadTest" BOOLEAN, "HistoryNeedRetest" BOOLEAN);
CREATE UNIQUE INDEX "History|HistoryID|p" ON "History" ("HistoryID");
CREATE INDEX "History|HistorySheetID|" ON "History" ("HistorySheetID");
INSERT INTO Programs (ProgramDescription, ProgramExpanded) VALUES ('North', 1), ('South', 0);
INSERT INTO Sports (SportDescription, SportProgramID, SportThisSeasonBeginDate)
    VALUES ('Football', 1, '2026-08-01'), ('Rowing', 2, '2026-09-01');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue, HistoryBadTest, HistoryNeedRetest)
    SELECT 1 + i % 3, date('2026-03-01', '+' || i || ' days'), 100 + i * 2.5, 0, i % 7 = 0 FROM n;
SQL

# The first page of an object's b-tree, or of the catalogue's overflow pages.
page() {
    sqlite3 "$new" "SELECT min(pageno) FROM dbstat WHERE $1"
}
# Writes bytes given as hexadecimal pairs at a byte offset of a file.
poke() {
    printf '%b' "$(printf '%s' "$3" | sed 's/../\\x&/g')" |
        dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
damaged() {
    cp "$new" "$work/$1"
    printf '%s' "$work/$1"
}

size=$(stat -c %s "$new")
file=$(damaged cut)
truncate -s $((size * 6 / 10 + 123)) "$file"

file=$(damaged leaf)
poke "$file" $((($(page "name = 'History' AND pagetype = 'leaf'") - 1) * 512)) 00

file=$(damaged catalogue)
poke "$file" 100 00

file=$(damaged definition)
word=$(grep -obUa 'AUTOINCREMENT, "ProgramDescription"' "$file" | head -n 1 | cut -d: -f1)
poke "$file" $((word + 12)) 44 # AUTOINCREMEND

file=$(damaged overflow)
overflow=$(page "name = 'sqlite_schema' AND pagetype = 'overflow'")
[ -n "$overflow" ] || { echo "the catalogue has no overflow page" >&2; exit 1; }
poke "$file" $(((overflow - 1) * 512 + 8)) "$(printf 'ff%.0s' $(seq 64))"

for name in cut leaf catalogue definition overflow; do
    sum=$(sha1sum "$work/$name" | cut -d' ' -f1)
    cp "$work/$name" "$out/$sum"
    echo "$name: $out/$sum ($(stat -c %s "$work/$name") bytes)"
done
