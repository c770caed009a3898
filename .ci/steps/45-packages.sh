#!/usr/bin/env bash
# The packages as a user gets them: builds the .deb and the Windows zip,
# unpacks each into a temporary folder (nothing is installed on this
# machine), checks what it holds, and runs its talmivo on the example in a
# fresh folder. The report must be byte for byte the one of the build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
started=$SECONDS

# shellcheck source=../lib/wine.sh
source .ci/lib/wine.sh
# dpkg-dev: dpkg-shlibdeps computes the package's dependencies.
install_missing g++ cmake make dpkg-dev unzip g++-mingw-w64-x86-64 wine wine64

# --- Builds ------------------------------------------------------------------
make package
make windows-zip
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
[[ -n $version ]] || { echo "packages: no project version in build/" >&2; exit 1; }
deb=build/talmivo_${version}_$(dpkg --print-architecture).deb
zip=build-windows/talmivo-${version}-windows.zip
for f in "$deb" "$zip"; do
  [[ -f $f ]] || { echo "packages: $f was not made" >&2; exit 1; }
done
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

# The report the build writes, to compare the packaged programs with.
mkdir "$work/build"
cp examples/code.txt "$work/build/"
example "$work/build" "$root/build/talmivo"
reference=$work/build/solution.txt
[[ -f $reference && $(<"$work/build.status") == 0 ]] ||
  { echo "packages: the build's talmivo did not decode the example" >&2; exit 1; }

# --- The Debian package --------------------------------------------------------
echo "packages: $deb"
dpkg-deb -x "$deb" "$work/root"
docdir=$work/root/usr/share/doc/talmivo
for f in usr/bin/talmivo usr/bin/talmivo-task usr/share/doc/talmivo/README.md \
  usr/share/doc/talmivo/code.txt; do
  [[ -f $work/root/$f ]] || fail "deb: no /$f"
done
if [[ -f $guide ]]; then
  cmp -s "$guide" "$docdir/guide.ru.md" || fail "deb: the Russian guide is missing or differs"
fi
# Computed by dpkg-shlibdeps, so at least the C library is named.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* ]] || fail "deb: Depends is '$depends'"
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
expected="code.txt talmivo-task.exe talmivo.exe"
[[ -f $guide ]] && expected="code.txt guide-ru.txt talmivo-task.exe talmivo.exe"
listing=$(cd "$work/zip" && find . -mindepth 1 | sort | tr '\n' ' ')
want="./talmivo-$version-windows $(printf "./talmivo-$version-windows/%s " $expected)"
[[ $listing == "$want" ]] || fail "zip: holds '$listing', expected '$want'"

for exe in talmivo.exe talmivo-task.exe; do
  [[ -f $folder/$exe ]] || continue
  only_system_dlls "$folder/$exe" || fail "zip: $exe is not static"
  ! x86_64-w64-mingw32-objdump -h "$folder/$exe" | grep -q '\.debug' ||
    fail "zip: $exe is not stripped"
done
cmp -s examples/code.txt "$folder/code.txt" || fail "zip: code.txt is not the example"
if [[ -f $guide ]]; then
  text=$folder/guide-ru.txt
  # Notepad: UTF-8 with a byte order mark, CR LF, nothing else changed.
  [[ $(od -An -tx1 -N3 "$text" | tr -d " \n") == efbbbf ]] || fail "zip: guide-ru.txt has no byte order mark"
  perl -ne 'exit 1 if /(?<!\r)\n/' "$text" || fail "zip: guide-ru.txt has a line end without CR"
  cmp -s <(tail -c +4 "$text" | perl -pe 's/\r\n/\n/') <(perl -pe 's/\r\n/\n/' "$guide") ||
    fail "zip: guide-ru.txt is not the text of $guide"
fi

# As a student runs it: in the unzipped folder, beside its own code.txt.
wine_start "$work"
example "$folder" "$wine" "$folder/talmivo.exe"
[[ $(<"$folder.status") == 0 ]] || fail "zip: talmivo.exe exited with $(<"$folder.status")"
cmp -s "$reference" "$folder/solution.txt" || fail "zip: the report differs from the build's"

if ((failures)); then
  echo "packages: $failures failed ($((SECONDS - started)) s)"
  exit 1
fi
echo "packages: the .deb and the zip decode the example as the build does ($((SECONDS - started)) s)"
