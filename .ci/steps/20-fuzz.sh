#!/usr/bin/env bash
# Fuzzes for a bounded time (FUZZ_SECONDS in all, default 60, half each) and
# fails on any crash or failed check:
# - decode_fuzz: one whole decoding run with arbitrary code.txt content;
# - judge_fuzz: the self-check on words with 0 to 5 errors and arbitrary
#   field texts, and the refusals of code.txt.
# Builds the targets with CMake's TALMIVO_FUZZ option in their own clang++
# build folder, from the same libraries as the program, so `make test` never
# needs clang. A finding is left in build-fuzz/artifacts/ and replays with
# ./build-fuzz/TARGET FILE.
set -euo pipefail

cd "$(dirname "$0")/../.."
out=build-fuzz
seconds=${FUZZ_SECONDS:-60}

probe_fuzzer() {
  local dir
  dir=$(mktemp -d)
  printf '%s\n' 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
    >"$dir/probe.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$dir/probe.cpp" -o "$dir/probe" >/dev/null 2>&1
  local rc=$?
  rm -rf "$dir"
  return $rc
}

if ! command -v clang++ >/dev/null 2>&1 || ! probe_fuzzer; then
  echo "20-fuzz: installing clang and its fuzzer runtime"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq clang >/dev/null
  major=$(clang++ -dumpversion | cut -d. -f1)
  apt-get install -y -qq "libclang-rt-${major}-dev" >/dev/null ||
    apt-get install -y -qq libclang-rt-dev >/dev/null
  probe_fuzzer || { echo "20-fuzz: clang cannot build a fuzzer here" >&2; exit 1; }
fi

rm -rf "$out"
echo "20-fuzz: building the fuzz targets"
# Debug info and -O1, as libFuzzer suggests; asserts stay on.
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS=-O1 -DTALMIVO_FUZZ=ON
cmake --build "$out" --target decode_fuzz judge_fuzz -j "$(nproc 2>/dev/null || echo 2)"
mkdir -p "$out/artifacts"

# Copies, so that the units the fuzzers add never touch the repository. The
# judge's refusal half starts from the same lines: its first byte 0 picks it.
mkdir -p "$out/corpus/decode_fuzz" "$out/corpus/judge_fuzz"
cp tests/fuzz/corpus/* "$out/corpus/decode_fuzz/"
for f in tests/fuzz/corpus/*; do
  { printf '\0'; cat "$f"; } >"$out/corpus/judge_fuzz/$(basename "$f")"
done

rc=0
for target in decode_fuzz judge_fuzz; do
  share=$((seconds / 2))
  echo "20-fuzz: fuzzing $target for ${share} s"
  start=$(date +%s)
  set +e
  "./$out/$target" -max_total_time="$share" -max_len=256 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" \
    "$out/corpus/$target" >"$out/$target.log" 2>&1
  target_rc=$?
  set -e
  end=$(date +%s)
  grep -E '^(Done|stat::)' "$out/$target.log" || true
  echo "20-fuzz: $target ran $((end - start)) s, corpus now $(ls "$out/corpus/$target" | wc -l) units"
  if [ "$target_rc" -ne 0 ]; then
    echo "20-fuzz: $target FAILED (exit $target_rc); the end of the log:" >&2
    tail -n 60 "$out/$target.log" >&2
    rc=1
  fi
done

if [ "$rc" -ne 0 ] || [ -n "$(ls -A "$out/artifacts")" ]; then
  for f in "$out"/artifacts/*; do
    [ -e "$f" ] && echo "finding $f: $(base64 -w0 "$f")" >&2
  done
  echo "20-fuzz: FAILED" >&2
  exit 1
fi
echo "20-fuzz: no finding"
