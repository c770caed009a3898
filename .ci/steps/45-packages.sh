#!/usr/bin/env bash
# The release as a user gets it: `make release` builds the .deb, the Windows
# zip and the web page into release/ with SHA256SUMS; the page is make web's,
# built with the pinned tools, the one the web step tests. The step checks the
# sums, runs lintian on the .deb, unpacks each package into a temporary
# folder (nothing is installed on this machine), checks what it holds, and
# runs its talmivo on the example in a fresh folder. The report must be byte
# for byte the one of the build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
started=$SECONDS

# shellcheck source=../lib/wine.sh
source .ci/lib/wine.sh
# dpkg-dev: dpkg-shlibdeps computes the package's dependencies; emscripten
# builds the page, cmark-gfm the HTML guide.
install_missing g++ cmake make dpkg-dev unzip g++-mingw-w64-x86-64 wine wine64 \
  emscripten cmark-gfm lintian
# make web installs the page's pinned tools with npm; a node of another
# origin than Debian's will do.
command -v node >/dev/null || install_missing nodejs
command -v npm >/dev/null || install_missing npm
install_seconds=$((SECONDS - started))

# --- Builds ------------------------------------------------------------------
build_log=$(mktemp)
make release >"$build_log" 2>&1 || { cat "$build_log"; exit 1; }
make build >"$build_log" 2>&1 || { cat "$build_log"; exit 1; }
rm -f "$build_log"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-release/CMakeCache.txt)
[[ -n $version ]] || { echo "packages: no project version in build-release/" >&2; exit 1; }
deb_name=talmivo_${version}_$(dpkg --print-architecture).deb
zip_name=talmivo-${version}-windows.zip
deb=release/$deb_name
zip=release/$zip_name
page=build-web/talmivo.html
guide=docs/guide.ru.md

work=$(mktemp -d)
cleanup() {
  wine_stop
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# example DIR CMD...: runs CMD in DIR, where code.txt must already be, with
# standard input at its end; DIR.console gets what it shows, DIR.status its
# exit status.
example() {
  local dir=$1 status=0
  shift
  (cd "$dir" && timeout 60 "$@" </dev/null >"$dir.console" 2>&1) || status=$?
  echo "$status" >"$dir.status"
}

# check_guide_html FILE WHERE: the guide rendered in full, every link inside
# it pointing at a heading that is there.
check_guide_html() {
  local file=$1 where=$2
  [[ -f $file ]] || { fail "$where: no guide.html"; return; }
  grep -q '<title>Talmivo: руководство' "$file" || fail "$where: guide.html has not the guide's title"
  grep -q '<table>' "$file" || fail "$where: guide.html has no tables (cmark-gfm without its extension?)"
  local target
  while read -r target; do
    grep -q "id=\"$target\"" "$file" || fail "$where: guide.html links to #$target, which is not there"
  done < <(grep -o 'href="#[^"]*"' "$file" | sed 's/^href="#//; s/"$//' | sort -u)
}

# The report the build writes, to compare the packaged programs with.
mkdir "$work/build"
cp examples/code.txt "$work/build/"
example "$work/build" "$root/build/talmivo"
reference=$work/build/solution.txt
[[ -f $reference && $(<"$work/build.status") == 0 ]] ||
  { echo "packages: the build's talmivo did not decode the example" >&2; exit 1; }

# --- release/ --------------------------------------------------------------------
listing=$(find release -mindepth 1 -printf '%f\n' | sort | tr '\n' ' ')
want=$(printf '%s\n' SHA256SUMS "$deb_name" "$zip_name" talmivo.html | sort | tr '\n' ' ')
[[ $listing == "$want" ]] || fail "release/ holds '$listing', expected '$want'"
(cd release && sha256sum --check --quiet SHA256SUMS) || fail "release/SHA256SUMS does not match"
[[ $(cut -d' ' -f3 release/SHA256SUMS | sort | tr '\n' ' ') == \
  $(printf '%s\n' "$deb_name" "$zip_name" talmivo.html | sort | tr '\n' ' ') ]] ||
  fail "release/SHA256SUMS does not name the three artifacts"
cmp -s "$page" release/talmivo.html || fail "release/talmivo.html is not the page make web built"

# --- The Debian package --------------------------------------------------------
echo "packages: $deb"
lintian_log=$work/lintian.log
# Root gets a note on stderr; the tags come on stdout.
if ! lintian --fail-on error,warning --info "$deb" >"$lintian_log" 2>/dev/null; then
  fail "deb: lintian reports errors or warnings"
fi
sed 's/^/lintian: /' "$lintian_log"

dpkg-deb -x "$deb" "$work/root"
docdir=$work/root/usr/share/doc/talmivo
for f in usr/bin/talmivo usr/bin/talmivo-task usr/share/doc/talmivo/README.md \
  usr/share/doc/talmivo/code.txt usr/share/doc/talmivo/copyright \
  usr/share/doc/talmivo/changelog.gz usr/share/man/man1/talmivo.1.gz \
  usr/share/man/man1/talmivo-task.1.gz usr/share/man/ru/man1/talmivo.1.gz \
  usr/share/man/ru/man1/talmivo-task.1.gz; do
  [[ -f $work/root/$f ]] || fail "deb: no /$f"
done
cmp -s "$guide" "$docdir/guide.ru.md" || fail "deb: the Russian guide is missing or differs"
check_guide_html "$docdir/guide.html" deb
cmp -s "$page" "$work/root/usr/share/talmivo/talmivo.html" ||
  fail "deb: /usr/share/talmivo/talmivo.html is missing or not the page"
[[ -L $docdir/talmivo.html && $(readlink -f "$docdir/talmivo.html") == \
  "$(readlink -f "$work/root/usr/share/talmivo/talmivo.html")" ]] ||
  fail "deb: the doc folder does not link to /usr/share/talmivo/talmivo.html"
grep -q '^License: Expat' "$docdir/copyright" || fail "deb: the copyright file names no licence"
changelog_version=$(dpkg-parsechangelog -l docs/changelog -S Version)
[[ $changelog_version == "$version" ]] ||
  fail "docs/changelog starts with $changelog_version, the project is $version"
# Computed by dpkg-shlibdeps, so at least the C library is named.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* ]] || fail "deb: Depends is '$depends'"
[[ $depends == *libqrencode* ]] || fail "deb: Depends names no libqrencode: '$depends'"
# A summary line and a long description under it.
(($(dpkg-deb -f "$deb" Description | wc -l) > 1)) || fail "deb: no long description"
echo "packages: Depends: $depends"

mkdir "$work/deb"
cp examples/code.txt "$work/deb/"
example "$work/deb" "$work/root/usr/bin/talmivo"
[[ $(<"$work/deb.status") == 0 ]] || fail "deb: talmivo exited with $(<"$work/deb.status")"
cmp -s "$reference" "$work/deb/solution.txt" || fail "deb: the report differs from the build's"
cmp -s "$work/build.console" "$work/deb.console" || fail "deb: the console differs from the build's"
task_version=$("$work/root/usr/bin/talmivo-task" --version)
[[ $task_version == "talmivo-task $version" ]] || fail "deb: talmivo-task --version says '$task_version'"

# --- The Windows zip -------------------------------------------------------------
echo "packages: $zip"
unzip -q "$zip" -d "$work/zip"
folder=$work/zip/talmivo-$version-windows
expected="LICENSE.txt code.txt guide-ru.txt guide.html talmivo-task.exe talmivo.exe talmivo.html"
listing=$(cd "$work/zip" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
want="./talmivo-$version-windows $(printf "./talmivo-$version-windows/%s " $expected)"
[[ $listing == "$want" ]] || fail "zip: holds '$listing', expected '$want'"

for exe in talmivo.exe talmivo-task.exe; do
  [[ -f $folder/$exe ]] || continue
  only_system_dlls "$folder/$exe" || fail "zip: $exe is not static"
  ! x86_64-w64-mingw32-objdump -h "$folder/$exe" | grep -q '\.debug' ||
    fail "zip: $exe is not stripped"
done
cmp -s examples/code.txt "$folder/code.txt" || fail "zip: code.txt is not the example"
cmp -s "$page" "$folder/talmivo.html" || fail "zip: talmivo.html is missing or not the page"
check_guide_html "$folder/guide.html" zip
cmp -s "$docdir/guide.html" "$folder/guide.html" || fail "zip: guide.html differs from the deb's"
# Notepad: UTF-8 with a byte order mark, CR LF, nothing else changed.
for pair in "guide-ru.txt:$guide" "LICENSE.txt:LICENSE"; do
  text=$folder/${pair%%:*}
  source_text=${pair#*:}
  [[ -f $text ]] || continue
  [[ $(od -An -tx1 -N3 "$text" | tr -d " \n") == efbbbf ]] || fail "zip: ${pair%%:*} has no byte order mark"
  perl -ne 'exit 1 if /(?<!\r)\n/' "$text" || fail "zip: ${pair%%:*} has a line end without CR"
  cmp -s <(tail -c +4 "$text" | perl -pe 's/\r\n/\n/') <(perl -pe 's/\r\n/\n/' "$source_text") ||
    fail "zip: ${pair%%:*} is not the text of $source_text"
done

# As a student runs it: in the unzipped folder, beside its own code.txt.
wine_start "$work"
example "$folder" "$wine" "$folder/talmivo.exe"
[[ $(<"$folder.status") == 0 ]] || fail "zip: talmivo.exe exited with $(<"$folder.status")"
cmp -s "$reference" "$folder/solution.txt" || fail "zip: the report differs from the build's"

seconds="$((SECONDS - started)) s, of which $install_seconds s installing"
if ((failures)); then
  echo "packages: $failures failed ($seconds)"
  exit 1
fi
echo "packages: release/ checked; the .deb is lintian clean, and it and the zip decode" \
  "the example as the build does ($seconds)"
