#!/usr/bin/env bash
# One complete run of the program under valgrind for each way a run can end,
# each in a fresh folder with standard input at end of file. Fails on any
# memory error or leak, and on an unexpected exit status.
set -euo pipefail

cd "$(dirname "$0")/../.."
root=$(pwd)
build=${BUILD:-build}
exe="$root/$build/talmivo"

if ! command -v valgrind >/dev/null 2>&1; then
  echo "30-valgrind: installing valgrind"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq valgrind >/dev/null
fi

if [ ! -x "$exe" ]; then
  echo "30-valgrind: building $build/talmivo"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target talmivo -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
count=0

# check NAME STATUS CONSOLE_END SETUP: SETUP is shell code run in the fresh
# folder; the console must end with CONSOLE_END (trailing line feeds aside).
check() {
  local name=$1 expected=$2 console_end=$3 setup=$4
  local dir="$work/$count"
  count=$((count + 1))
  mkdir "$dir"
  (cd "$dir" && eval "$setup")
  local rc=0
  (cd "$dir" && valgrind -q --error-exitcode=1 --leak-check=full \
    --log-file=valgrind.log "$exe" </dev/null >console.txt 2>stderr.txt) || rc=$?
  local console
  console=$(cat "$dir/console.txt")
  if [ "$rc" -eq "$expected" ] && [ ! -s "$dir/valgrind.log" ] &&
    [[ "$console" == *"$console_end" ]]; then
    echo "30-valgrind: ok   $name (exit $rc)"
  else
    echo "30-valgrind: FAIL $name (exit $rc, expected $expected)" >&2
    cat "$dir/valgrind.log" >&2 || true
    tail -c 300 "$dir/console.txt" >&2 || true
    failed=1
  fi
}

line() { printf 'printf "%%s\\n" "%s" >code.txt' "$1"; }

plain=$'\npress enter to exit ...'
check "code.txt missing" 255 "error in open file code.txt"$'\n'"press enter to exit ..." ":"
check "code.txt invalid" 255 "error in file code.txt"$'\n'"press enter to exit ..." \
  "$(line '00000c000070030 C')"
check "no errors (zero syndrome)" 0 "g_type=4"$'\n'"$plain" "$(line '000000000000000 D')"
check "the two solvers disagree" 255 $'\nERROR'"$plain" "$(line '123456789ABCDEF A')"
check "root finder fails (cube root)" 255 $'\nERROR\n\nError'"$plain" \
  "$(line '42925FC7D4557F5 A')"
check "root finder fails (three-root test)" 255 $'\nERROR\n\nError'"$plain" \
  "$(line 'A803E738A56D8E6 J')"
check "corrected by the algebra" 0 "g_type=3"$'\n'"$plain" "$(line '00000C000070030 C')"
check "one error, by the algebra" 0 "g_type=2"$'\n'"$plain" "$(line '000000001BF57AD B')"
check "two errors, by the algebra" 0 "g_type=3"$'\n'"$plain" "$(line '0CA15C878C2F9AA C')"
check "search finds nothing" 255 "....$plain" "$(line '34CD0586F991431 H')"
check "solution.txt cannot be created" 255 \
  "error in open file solution.txt"$'\n'"press enter to exit ..." \
  "$(line '00000C000070030 C'); mkdir solution.txt"
check "solution.txt cannot be written" 255 "error in write file solution.txt"$'\n'"$plain" \
  "$(line '00000C000070030 C'); ln -s /dev/full solution.txt"

if [ "$failed" -ne 0 ]; then
  echo "30-valgrind: FAILED" >&2
  exit 1
fi
echo "30-valgrind: $count runs clean"
