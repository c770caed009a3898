#!/usr/bin/env bash
# The teacher's printed pages: a set's sheets and cards printed to PDF by
# headless chromium, A4 with nothing cut off: one sheet a page (with the
# web page's link and QR code when --page-url is given), and the cards
# several to a page, none split. Pages are kept as PNG in build/teacher/ to
# look at. Prints "N passed, N failed"; any failure fails the step.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
started=$SECONDS

# shellcheck source=../lib/wine.sh
source .ci/lib/wine.sh  # for install_missing
install_missing chromium fonts-dejavu-core poppler-utils
[[ -x build/talmivo-task ]] || make build >/dev/null

out=$root/build/teacher
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Long names and every count of errors: what could push a page over.
cat >"$work/group.txt" <<'NAMES'
Иванов Иван Иванович
Константинопольская-Северянинова Анастасия-Александра Владиславовна
Петров Пётр
NAMES
count=10
build/talmivo-task --errors 3:6,2:2,1:1,0:1 --seed 21 --roster "$work/group.txt" \
  --sheets "$work/sheets.html" --cards "$work/cards.html" --csv "$work/key.csv" >/dev/null
page_url=https://kurs.example.edu/rs/talmivo.html
build/talmivo-task --errors 3:6,2:2,1:1,0:1 --seed 21 --roster "$work/group.txt" \
  --sheets "$work/linked.html" --page-url "$page_url" >/dev/null

passed=0 failed=0
# expect WHAT CMD...: CMD must succeed; WHAT says what failed otherwise.
expect() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $what"
  fi
}
# has TEXT PART: PART is in TEXT.
has() { [[ $1 == *"$2"* ]]; }

# page_text PDF N: the text of page N.
page_text() { pdftotext -f "$2" -l "$2" -layout "$1" - 2>/dev/null; }

# Every word's box inside the printed area of its page.
inside_pages() {
  pdftotext -bbox "$1" - 2>/dev/null | perl -ne '
    if (/<page width="([\d.]+)" height="([\d.]+)"/) { ($w, $h) = ($1, $2); $p++ }
    if (/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)<\/word>/) {
      if ($1 < 0 || $2 < 0 || $3 > $w || $4 > $h) { print "page $p: \"$5\" outside\n"; $bad++ }
    }
    END { exit($bad ? 1 : 0) }'
}

for kind in sheets linked cards; do
  pdf=$out/$kind.pdf
  timeout 120 chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
    --print-to-pdf="$pdf" "file://$work/$kind.html" >/dev/null 2>&1 || true
  expect "$kind: chromium printed no PDF" test -s "$pdf"
  [[ -s $pdf ]] || continue
  pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  size=$(pdfinfo "$pdf" | awk '/^Page size:/ {print int($3) "x" int($5)}')
  if [[ $kind == cards ]]; then
    expect "cards: $pages pages for $count cards, not several a page" test "$pages" -lt "$count"
  else
    expect "$kind: $pages pages for $count exercises" test "$pages" = "$count"
  fi
  expect "$kind: page size $size is not A4" test "$size" = 594x841
  expect "$kind: words outside their page" inside_pages "$pdf"
  # Each page is its exercise, whole: the first and the last thing on it.
  n=0
  while IFS=, read -r number folder name code_line _; do
    n=$((n + 1))
    if [[ $kind == cards ]]; then
      # The page the card begins on; the whole card must be there.
      first="Ответ к заданию $folder" last="Исход"
      page=1
      until has "$(page_text "$pdf" "$page")" "$first" || ((page > pages)); do
        page=$((page + 1))
      done
      text=$(page_text "$pdf" "$page")
      # From its heading to the next one.
      text=${text#*"$first"}
      text="$first${text%%Ответ к заданию*}"
    else
      text=$(page_text "$pdf" "$n")
    fi
    # pdftotext may break a long name at its blanks: compare without them.
    flat=$(tr -d ' \n' <<<"$text")
    if [[ $kind == sheets ]]; then
      first="Задание $folder" last="Исправленноеслово"
      expect "sheets page $n: no link" has "$flat" "talmivo.html?task=${code_line/ /+}"
      expect "sheets page $n: no «Решать самостоятельно»" has "$flat" "«Решатьсамостоятельно»"
    elif [[ $kind == linked ]]; then
      first="Задание $folder" last="Исправленноеслово"
      expect "linked page $n: no link" has "$flat" "$page_url?task=${code_line/ /+}"
    fi
    expect "$kind page $n: no '$first'" has "$text" "$first"
    expect "$kind page $n: no code line" has "$flat" "${code_line// /}"
    expect "$kind page $n: '$last' cut off" has "$flat" "$last"
    expect "$kind page $n: name cut off" has "$flat" "${name// /}"
  done < <(tail -n +2 "$work/key.csv" | tr -d '\r' | sed 's/^\xEF\xBB\xBF//')
  pdftoppm -r 60 -png -f 1 -l 2 "$pdf" "$out/$kind"
done

# The class overview of a grading: printed on landscape A4, every student's
# name and mark row on it, nothing outside the page.
build/talmivo-task --errors 3:6,2:2,1:1,0:1 --seed 21 --roster "$work/group.txt" \
  --out "$work/hw" --csv "$work/hw-key.csv" >/dev/null
while IFS=, read -r number folder name code_line type sent positions values syndrome sigma _; do
  # The first student gets the syndrome and sigma right, the rest the syndrome.
  answers="syndrome: $syndrome"
  ((number == 1)) && answers+=$'\n'"sigma: $sigma"
  printf '%s\n' "$answers" >"$work/hw/$folder/answers.txt"
done < <(tail -n +2 "$work/hw-key.csv" | tr -d '\r' | sed 's/^\xEF\xBB\xBF//')
build/talmivo-task --grade "$work/hw" --report "$work/overview.html" >/dev/null
pdf=$out/overview.pdf
timeout 120 chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
  --print-to-pdf="$pdf" "file://$work/overview.html" >/dev/null 2>&1 || true
expect "overview: chromium printed no PDF" test -s "$pdf"
if [[ -s $pdf ]]; then
  size=$(pdfinfo "$pdf" | awk '/^Page size:/ {print int($3) "x" int($5)}')
  expect "overview: page size $size is not landscape A4" test "$size" = 841x594
  expect "overview: words outside their page" inside_pages "$pdf"
  flat=$(pdftotext -raw "$pdf" - 2>/dev/null | tr -d ' \n')
  while IFS= read -r name; do
    expect "overview: no row for $name" has "$flat" "${name// /}"
  done <"$work/group.txt"
  expect "overview: no bar of the syndrome" has "$flat" "Синдром"
  pdftoppm -r 60 -png -f 1 -l 1 "$pdf" "$out/overview"
fi

echo "teacher: pages in $out ($((SECONDS - started)) s)"
echo "teacher: $passed passed, $failed failed"
((failed == 0))
