#!/usr/bin/env bash
# The layers: every #include of the project's own headers names its folder
# from the top (no "..", which would climb past the build's folder views),
# and names only a folder that the including library, program or test
# binary sees: its own, or that of a library it links. The link graph is the
# table build/layers.tsv that CMake writes at configure time (configured
# here when the clone has no build yet). Prints each offending line and
# "layers: N files, N includes checked, N faults"; any fault fails the step.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
build=${TALMIVO_BUILD:-build}
table=$build/layers.tsv
if [[ ! -f $table ]]; then
  cmake -S . -B "$build" >/dev/null
fi

if git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files '*.h' '*.cpp')
else
  mapfile -t sources < <(find . -path "./$build" -prune -o -path './build*' -prune -o \
    \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||')
fi

# The project's folders: an include whose first part is none of them is a
# system or third-party header.
declare -A project_folder=()
for dir in */; do project_folder[${dir%/}]=1; done

faults=0
includes=0
fault() {
  echo "$1: $2" >&2
  faults=$((faults + 1))
}

# What an #include line names, quoted or angled; nothing for another line.
included() { sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/p' "$1"; }

# Climbing includes, in every source whether a library holds it or not.
for file in "${sources[@]}"; do
  [[ -f $file ]] || continue
  while IFS= read -r name; do
    case "/$name/" in
      */../*) fault "$file" "#include \"$name\" climbs with .." ;;
    esac
  done < <(included "$file")
done

# Each target's files against the folders it sees.
declare -A checked=()
while IFS=$'\t' read -r target folders files; do
  declare -A sees=()
  for f in $folders; do sees[$f]=1; done
  for file in $files; do
    [[ -f $file ]] || continue
    checked[$file]=1
    while IFS= read -r name; do
      includes=$((includes + 1))
      [[ $name == */* ]] || continue
      folder=${name%%/*}
      [[ -n ${project_folder[$folder]:-} ]] || continue
      [[ -n ${sees[$folder]:-} ]] ||
        fault "$file" "#include \"$name\": $target does not link $folder/"
    done < <(included "$file")
  done
  unset sees
done <"$table"

# Sources that no target of this build holds (the benchmark, the fuzzers,
# the web binding outside an emscripten build) were checked for climbing only.
unchecked=0
for file in "${sources[@]}"; do
  [[ -n ${checked[$file]:-} ]] || unchecked=$((unchecked + 1))
done

echo "layers: ${#checked[@]} files, $includes includes checked against their targets" \
  "($unchecked more for climbing only), $faults faults"
((faults == 0))
