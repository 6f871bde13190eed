#!/usr/bin/env bash
# tazora --export-pdf TYPE FILE writes the section's PDF and exits, with no
# window and no display at all; an unknown type, a missing FILE or one that
# cannot be written fail with a message and a non-zero status, and leave no
# file (an existing one untouched).
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM # a GUI could not even start

OUT="$WORK/out"
mkdir -p "$OUT"
touch "$WORK/app.log" # what fail() shows; the app writes to stderr here

export_pdf() { "$APP" --data-dir "$DATA" --export-pdf "$@" >"$WORK/stdout" 2>"$WORK/stderr"; }

# The morning section.
export_pdf "أذكار الصباح" "$OUT/morning.pdf" || fail "export failed: $(cat "$WORK/stderr")"
[ -s "$OUT/morning.pdf" ] || fail "no PDF written"
info="$(pdfinfo "$OUT/morning.pdf")"
grep -q '^Title: *أذكار الصباح$' <<<"$info" || fail "title: $info"
pages="$(sed -n 's/^Pages: *//p' <<<"$info")"
[ "$pages" -gt 1 ] || fail "pages: $pages"
grep -q 'A4' <<<"$info" || fail "not A4: $info"

# Cairo writes each face as a CID font and a simple one; nothing else.
fonts="$(pdffonts "$OUT/morning.pdf" | tail -n +3)"
faces="$(sed -E 's/^[A-Z]{6}\+([^ ]+) .*/\1/' <<<"$fonts" | sort -u | tr '\n' ' ')"
[ "$faces" = "ArbFONTS-Amiri ArbFONTS-Amiri-Bold " ] || fail "fonts: $fonts"
grep -Ev ' yes +yes +yes +[0-9]+ +[0-9]+$' <<<"$fonts" && fail "a font not embedded as a subset with ToUnicode"
grep -Eq '^[A-Z]{6}\+\S*Amiri\S* .* yes +yes +yes ' <<<"$(grep -v Bold <<<"$fonts")" \
  || fail "regular Amiri not embedded as a subset: $fonts"
grep -Eq '^[A-Z]{6}\+\S*Amiri\S*Bold\S* .* yes +yes +yes ' <<<"$fonts" \
  || fail "bold Amiri not embedded as a subset: $fonts"

text="$(pdftotext -enc UTF-8 "$OUT/morning.pdf" -)"
grep -q 'تطبيق تازورا' <<<"$text" || fail "no footer text"
grep -q "1 / $pages" <<<"$text" || fail "no page number 1 / $pages"
grep -q "$pages / $pages" <<<"$text" || fail "no page number $pages / $pages"
# Extraction moves the colon and the vowel marks about; the words are there.
grep -Eq 'التكرار.*3.*مرات' <<<"$text" || fail "no repetition label"
grep -Eq '39.*ذك|ذك.*39' <<<"$text" || fail "no count line"
# Page 2 starts with the header, the section's title (poppler wraps lines in
# bidi embedding marks, taken off here).
header="$(pdftotext -enc UTF-8 -f 2 -l 2 "$OUT/morning.pdf" - \
  | LC_ALL=C sed -n '1{s/\xe2\x80[\xaa-\xae]//g;p}')"
[ "$header" = "أذكار الصباح" ] || fail "no header on page 2: $header"

# The stored reading size carries into the document: at the largest the
# zikr text is 2.5 times as tall, so the section takes more pages.
LARGE="$WORK/large"
mkdir -p "$LARGE"
printf '{"fontSize": 60}' >"$LARGE/preferences.json"
"$APP" --data-dir "$LARGE" --export-pdf "أذكار الصباح" "$OUT/large.pdf" 2>"$WORK/stderr" \
  || fail "large export failed: $(cat "$WORK/stderr")"
large_pages="$(pdfinfo "$OUT/large.pdf" | sed -n 's/^Pages: *//p')"
[ "$large_pages" -gt $((2 * pages)) ] || fail "pages at the largest size: $large_pages, at the default: $pages"
rm "$OUT/large.pdf"

# An existing file is replaced whole.
printf 'old' >"$OUT/evening.pdf"
export_pdf "المساء" "$OUT/evening.pdf" || fail "evening export failed: $(cat "$WORK/stderr")"
[ "$(head -c 5 "$OUT/evening.pdf")" = "%PDF-" ] || fail "evening not replaced"

# Failures: a message, a non-zero status, no file, an existing one untouched.
expect_failure() { # status-wanted file description
  local want="$1" file="$2" what="$3"
  local status=0
  export_pdf "${ARGS[@]}" || status=$?
  [ "$status" -eq "$want" ] || fail "$what: status $status, wanted $want"
  [ -s "$WORK/stderr" ] || fail "$what: nothing on stderr"
  echo "$what -> $status: $(cat "$WORK/stderr")"
}

ARGS=("لا يوجد" "$OUT/none.pdf")
expect_failure 3 "$OUT/none.pdf" "unknown type"
[ ! -e "$OUT/none.pdf" ] || fail "unknown type left a file"
grep -q 'لا يوجد' "$WORK/stderr" || fail "message does not name the type"

printf 'keep me' >"$OUT/kept.pdf"
ARGS=("nonexistent" "$OUT/kept.pdf")
expect_failure 3 "$OUT/kept.pdf" "unknown type over an existing file"
[ "$(cat "$OUT/kept.pdf")" = "keep me" ] || fail "existing file changed"

ARGS=("أذكار الصباح" "$OUT/missing/dir/x.pdf")
expect_failure 5 "$OUT/missing/dir/x.pdf" "folder that does not exist"
[ ! -e "$OUT/missing" ] || fail "a folder was made"

mkdir "$OUT/adir"
ARGS=("أذكار الصباح" "$OUT/adir")
expect_failure 5 "$OUT/adir" "a folder as FILE"
[ -z "$(ls -A "$OUT/adir")" ] || fail "something written into the folder"

ARGS=("أذكار الصباح")
expect_failure 2 "" "no FILE"

# The PDF is drawn by a module loaded at the first export: a program
# without it, or with a file of that name that is no such module, fails
# with a message that names it, and writes nothing.
LONE="$WORK/lone"
mkdir -p "$LONE"
cp "$APP" "$LONE/tazora"
ARGS=("أذكار الصباح" "$OUT/lone.pdf")
APP_KEPT="$APP"
APP="$LONE/tazora"
expect_failure 4 "$OUT/lone.pdf" "no PDF module"
grep -q 'tazora_pdf.so is not installed' "$WORK/stderr" || fail "message does not name the module"
printf 'not a library' >"$LONE/tazora_pdf.so"
expect_failure 4 "$OUT/lone.pdf" "a PDF module that is no library"
grep -q "cannot load the PDF module $LONE/tazora_pdf.so" "$WORK/stderr" \
  || fail "message does not name the file"
APP="$APP_KEPT"
[ ! -e "$OUT/lone.pdf" ] || fail "a file was written without the module"

# Nothing but what was asked for is in the output folder.
[ "$(cd "$OUT" && ls -A | sort | tr '\n' ' ')" = "adir evening.pdf kept.pdf morning.pdf " ] \
  || fail "stray files: $(ls -A "$OUT")"
echo "e2e export-pdf: ok"
