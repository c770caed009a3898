#!/usr/bin/env bash
# The byte fixtures below are printf formats on purpose.
# shellcheck disable=SC2059
# Windows build: cross-compiles the static executables with MinGW-w64 and runs
# the end-to-end cases under wine, each one against the Linux build on the
# same input. The report must come out byte for byte the same; the console
# must differ only in its CR LF line ends (stdout is a text stream).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
started=$SECONDS

# --- Tools -------------------------------------------------------------------
# shellcheck source=../lib/wine.sh
source .ci/lib/wine.sh
install_missing g++-mingw-w64-x86-64 wine wine64

# --- Builds ------------------------------------------------------------------
make windows
[[ -x build/talmivo ]] || make build
linux_exe=$root/build/talmivo
windows_exe=$root/build-windows/talmivo.exe

for exe in build-windows/talmivo.exe build-windows/talmivo-task.exe; do
  [[ -f $exe ]] || { echo "windows: $exe was not built" >&2; exit 1; }
  only_system_dlls "$exe" || exit 1
done

# --- Wine prefix, one per run --------------------------------------------------
run_dir=$(mktemp -d)
cleanup() {
  wine_stop
  rm -rf "$run_dir"
}
trap cleanup EXIT
wine_start "$run_dir"

# --- Cases -------------------------------------------------------------------
failures=0
fail() {
  echo "FAIL $1: $2"
  failures=$((failures + 1))
}

# run DIR OUT STDIN CMD...: runs CMD in DIR with stdin from the file STDIN;
# OUT.console gets stdout, OUT.stderr stderr, OUT.status the exit status.
# Stdout goes to a plain file: only a terminal makes wine's console layer
# add escape sequences, and a pipe could hide the program's own CRs behind
# the reader's line handling. The output files stay outside DIR so that DIR
# shows exactly what the program left.
run() {
  local dir=$1 out=$2 input=$3 status=0
  shift 3
  (cd "$dir" && timeout 60 "$@" <"$input" >"$out.console" 2>"$out.stderr") || status=$?
  echo "$status" >"$out.status"
}

# The build date is the compiler's __DATE__; the two builds may be a day
# apart, so it is masked in both consoles.
mask_date() {
  sed -E '2s/^build: [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}(\r?)$/build: DATE\1/' "$1"
}

# Console as a Windows text stream would write the Linux one.
crlf() { perl -pe 's/\n/\r\n/'; }

# both NAME CODE_BYTES [SOLUTION_BYTES]: runs both builds on a code.txt with
# the printf format CODE_BYTES ("-" for no code.txt), optionally over an
# existing solution.txt, and compares everything they show.
both() {
  local name=$1 code=$2 solution=${3-} side
  for side in linux windows; do
    mkdir -p "$run_dir/$name/$side"
    [[ $code == - ]] || printf "$code" >"$run_dir/$name/$side/code.txt"
    [[ -z $solution ]] || printf "$solution" >"$run_dir/$name/$side/solution.txt"
  done
  local c=$run_dir/$name
  run "$c/linux" "$c/l" /dev/null "$linux_exe"
  run "$c/windows" "$c/w" /dev/null "$wine" "$windows_exe"

  [[ $(<"$c/w.status") == "$(<"$c/l.status")" ]] ||
    fail "$name" "exit status $(<"$c/w.status") under wine, $(<"$c/l.status") on Linux"
  cmp -s <(mask_date "$c/l.console" | crlf) <(mask_date "$c/w.console") ||
    fail "$name" "console differs from the Linux one beyond CR LF"
  if [[ -e $c/linux/solution.txt || -e $c/windows/solution.txt ]]; then
    cmp -s "$c/linux/solution.txt" "$c/windows/solution.txt" ||
      fail "$name" "solution.txt differs from the Linux one"
  fi
  [[ ! -s $c/w.stderr ]] || { echo "note $name: stderr under wine:"; cat "$c/w.stderr"; }
}

# expect NAME STATUS: both builds ended with STATUS as the shell sees it.
expect() {
  [[ $(<"$run_dir/$1/w.status") == "$2" ]] ||
    fail "$1" "exit status $(<"$run_dir/$1/w.status"), expected $2"
}

# The worked example.
both example '00000C000070030 C\n'
expect example 0

# A word with more than three errors: the re-check fails, and the exhaustive
# search runs through both passes without finding a word.
both search '34CD0586F991431 H\n'
expect search 255

# One error: corrected by the algebra.
both one '000000001BF57AD B\n'
expect one 0

# The same line as a Windows editor saves it: CR LF, and an old editor's
# Ctrl-Z after the end; neither is inside the 17 characters that count.
both crlf '00000C000070030 C\r\n\032'
expect crlf 0
cmp -s "$run_dir/example/windows/solution.txt" "$run_dir/crlf/windows/solution.txt" ||
  fail crlf "report differs from the one of the LF line"

# Rejected inputs: -1 from main is 255 to the shell, and an earlier report
# stays as it was.
old_report='old report\r\n\317\360\356\367\345\345\r\n'
for rejected in lower:'00000c000070030 C\n' absent:-; do
  name=${rejected%%:*}
  both "$name" "${rejected#*:}" "$old_report"
  expect "$name" 255
  cmp -s "$run_dir/$name/windows/solution.txt" <(printf "$old_report") ||
    fail "$name" "the existing solution.txt was changed"
done

# Standard input: at end of input the wait returns at once (a timeout would
# show as status 124); a line feed through a pipe ends it like Enter.
mkdir "$run_dir/stdin"
cp "$run_dir/example/windows/code.txt" "$run_dir/stdin/"
printf '\n' >"$run_dir/enter"
for input in /dev/null "$run_dir/enter"; do
  run "$run_dir/stdin" "$run_dir/stdin/w" "$input" "$wine" "$windows_exe"
  [[ $(<"$run_dir/stdin/w.status") == 0 ]] ||
    fail stdin "status $(<"$run_dir/stdin/w.status") with standard input from $input"
done
status=0
(cd "$run_dir/stdin" && : | timeout 60 "$wine" "$windows_exe" >/dev/null 2>&1) || status=$?
[[ $status == 0 ]] || fail stdin "status $status with an empty pipe as standard input"

# talmivo-task with Russian names: the folder, the table and the roster.
# Wine hands the arguments over as the Unix locale reads them, so it gets
# a UTF-8 one; the names are then checked on the Linux side.
task_linux=$root/build/talmivo-task
task_windows=$root/build-windows/talmivo-task.exe
task_args=(--count 3 --seed 5 --out "Домашка/hw" --csv "Домашка/ключ.csv" --roster "Группа.txt")
for side in linux windows; do
  mkdir -p "$run_dir/task/$side"
  printf 'Иванов Иван\r\nПетрова Анна\r\n' >"$run_dir/task/$side/Группа.txt"
done
t=$run_dir/task
run "$t/linux" "$t/l" /dev/null "$task_linux" "${task_args[@]}"
LC_ALL=C.UTF-8 run "$t/windows" "$t/w" /dev/null "$wine" "$task_windows" "${task_args[@]}"
[[ $(<"$t/w.status") == 0 ]] || fail task "exit status $(<"$t/w.status") under wine: $(cat "$t/w.stderr")"
[[ ! -s $t/w.stderr ]] || fail task "stderr under wine: $(cat "$t/w.stderr")"
for name in Домашка/hw/01/code.txt Домашка/hw/03/answers.txt Домашка/hw/set.txt Домашка/ключ.csv; do
  cmp -s "$t/linux/$name" "$t/windows/$name" || fail task "$name is not the Linux build's"
done
cmp -s <(cd "$t/linux" && find . | sort) <(cd "$t/windows" && find . | sort) ||
  fail task "the files under wine are named otherwise than on Linux"
cmp -s <(crlf <"$t/l.console") "$t/w.console" || fail task "the key differs beyond CR LF"
# A message names the Russian folder as it is.
LC_ALL=C.UTF-8 run "$t/windows" "$t/again" /dev/null "$wine" "$task_windows" "${task_args[@]}"
[[ $(<"$t/again.status") == 2 ]] || fail task "a rerun ended with $(<"$t/again.status"), not 2"
grep -qF -- "--out 'Домашка/hw' already holds files" "$t/again.stderr" ||
  fail task "the refusal does not name the folder: $(cat "$t/again.stderr")"

# set.txt's command in cmd.exe's own quoting: pasted into a prompt in a
# fresh folder, it makes the same set again. Wine's cmd reads standard input
# in the OEM code page, so these names are ASCII; the characters are those
# cmd.exe and the C runtime act on.
r=$run_dir/replay
mkdir -p "$r/first" "$r/again"
for side in first again; do printf 'Иванов Иван\r\n' >"$r/$side/O'Brien & Co 100%!.txt"; done
run "$r/first" "$r/first" /dev/null "$wine" "$task_windows" --count 2 --seed 5 \
  --out "my set (1)/hw" --roster "O'Brien & Co 100%!.txt" --key "k;=,.txt"
[[ $(<"$r/first.status") == 0 ]] || fail replay "exit status $(<"$r/first.status"): $(cat "$r/first.stderr")"
command=$(sed -n 's/^command: talmivo-task//p' "$r/first/my set (1)/hw/set.txt" | tr -d '\r')
[[ $command == *'^"O'\''Brien ^& Co 100^%^!.txt^"'* ]] ||
  fail replay "set.txt's command is not in cmd.exe's quoting:$command"
printf '%s\r\nexit\r\n' "$(winepath -w "$task_windows")$command" >"$r/prompt"
run "$r/again" "$r/again" "$r/prompt" "$wine" cmd
diff -r "$r/first" "$r/again" >/dev/null || fail replay "the command from set.txt made another set under cmd.exe"

if ((failures)); then
  echo "windows: $failures failed ($((SECONDS - started)) s)"
  exit 1
fi
echo "windows: all cases passed under wine ($((SECONDS - started)) s)"
