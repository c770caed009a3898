#!/usr/bin/env bash
# Web edition: builds build-web/talmivo.html and the node build of its
# binding with Debian's emscripten, then runs the parity test against the
# console program and the page's test in Debian's headless chromium. Prints
# each test's "N passed, N failed" line; any failure fails the step.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
started=$SECONDS

# --- Tools -------------------------------------------------------------------
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for pkg in emscripten chromium fonts-dejavu-core; do
  installed "$pkg" || missing+=("$pkg")
done
# A node of another origin than Debian's will do.
command -v node >/dev/null || installed nodejs || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # Recommends would bring a desktop's worth of fonts and tools.
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
install_seconds=$((SECONDS - started))

# The client of the DevTools Protocol, as pinned in package-lock.json.
npm ci --no-audit --no-fund --loglevel=error

# --- Builds ------------------------------------------------------------------
build_log=$(mktemp)
make web >"$build_log" 2>&1 || { cat "$build_log"; exit 1; }
make build >"$build_log" 2>&1 || { cat "$build_log"; exit 1; }
rm -f "$build_log"

# --- Tests -------------------------------------------------------------------
failures=0
for test in parity browser; do
  log=$(mktemp)
  status=0
  node "tests/web/${test}_test.js" >"$log" 2>&1 || status=$?
  # The failures and figures first, the summary line last.
  grep -v -E '^[a-z]+: [0-9]+ passed, [0-9]+ failed$' "$log" || true
  grep -E '^[a-z]+: [0-9]+ passed, [0-9]+ failed$' "$log" ||
    echo "web: the $test test printed no summary line"
  if ((status)) || ! grep -qE '^[a-z]+: [0-9]+ passed, 0 failed$' "$log"; then
    failures=$((failures + 1))
  fi
  rm -f "$log"
done

echo "web: talmivo.html is $(stat -c %s build-web/talmivo.html) bytes;" \
  "$((SECONDS - started - install_seconds)) s besides the install"
if ((failures)); then
  echo "web: $failures of the 2 tests failed" >&2
  exit 1
fi
