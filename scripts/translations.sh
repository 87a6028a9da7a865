#!/usr/bin/env bash
# Brings the English catalogue up to date with the program's texts (Japanese in the
# sources): new texts come in unfinished, texts gone from the sources go. Translate the
# unfinished ones (Qt Linguist, or by hand), then build; tst_english fails while a text
# the program shows has no English.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -locations none -no-obsolete -source-language ja_JP -target-language en_US \
    app appearance bookmarks browsing dialogs downloads platform resources \
    -ts resources/translations/mistpane_en.ts
