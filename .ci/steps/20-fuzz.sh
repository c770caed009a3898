#!/usr/bin/env bash
# Fuzzes one whole decoding run with arbitrary code.txt content for a bounded
# time (FUZZ_SECONDS, default 60) and fails on any crash or failed check.
# Builds the target with CMake's TALMIVO_FUZZ option in its own clang++ build
# folder, from the same library as the program, so `make test` never needs
# clang. A finding is left in build-fuzz/artifacts/ and replays with
# ./build-fuzz/decode_fuzz FILE.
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
echo "20-fuzz: building the fuzz target"
# Debug info and -O1, as libFuzzer suggests; asserts stay on.
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS=-O1 -DTALMIVO_FUZZ=ON
cmake --build "$out" --target decode_fuzz -j "$(nproc 2>/dev/null || echo 2)"
mkdir -p "$out/corpus" "$out/artifacts"

# A copy, so that the units the fuzzer adds never touch the repository.
cp tests/fuzz/corpus/* "$out/corpus/"

echo "20-fuzz: fuzzing for ${seconds} s"
start=$(date +%s)
set +e
"./$out/decode_fuzz" -max_total_time="$seconds" -max_len=256 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/artifacts/" \
  "$out/corpus" >"$out/fuzz.log" 2>&1
rc=$?
set -e
end=$(date +%s)

grep -E '^(Done|stat::)' "$out/fuzz.log" || true
echo "20-fuzz: ran $((end - start)) s, corpus now $(ls "$out/corpus" | wc -l) units"
if [ "$rc" -ne 0 ] || [ -n "$(ls -A "$out/artifacts")" ]; then
  echo "20-fuzz: FAILED (exit $rc); the end of the log:" >&2
  tail -n 60 "$out/fuzz.log" >&2
  for f in "$out"/artifacts/*; do
    [ -e "$f" ] && echo "finding $f: $(base64 -w0 "$f")" >&2
  done
  exit 1
fi
echo "20-fuzz: no finding"
