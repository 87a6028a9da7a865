#!/usr/bin/env bash
# Brings the English catalogue up to date with the program's texts (Japanese in the
# sources): new texts come in unfinished, texts gone from the sources go. Translate the
# unfinished ones (Qt Linguist, or by hand), then build; tst_english fails while a text
# the program shows has no English. A text that moved to another class keeps its English.
set -euo pipefail
cd "$(dirname "$0")/.."
catalogue=resources/translations/mistpane_en.ts
earlier=$(mktemp)
trap 'rm -f "$earlier"' EXIT
cp "$catalogue" "$earlier"
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
update() {
    "$lupdate" -locations none -no-obsolete -source-language ja_JP -target-language en_US \
        app appearance bookmarks browsing dialogs downloads history platform resources \
        -ts "$catalogue"
}
update
python3 scripts/carry-translations.py "$earlier" "$catalogue"
update >/dev/null # in lupdate's own form again
