#!/usr/bin/env bash
# Web edition: builds build-web/talmivo.html and the node build of its
# binding with Debian's emscripten and the JavaScript tools that
# package-lock.json pins, checks that it is the page in release/, then runs
# the test of the module's packing, the parity test against the console
# program and the page's tests in three engines: the full one in Debian's
# headless chromium, and the core of it in Firefox ESR (over WebDriver BiDi)
# and in WebKitGTK (through its WebDriver, under Xvfb). Prints each test's
# "N passed, N failed" line and how long it took; any failure fails the step.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
started=$SECONDS

# --- Tools -------------------------------------------------------------------
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for pkg in emscripten chromium fonts-dejavu-core firefox-esr webkit2gtk-driver xvfb; do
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

# --- Builds ------------------------------------------------------------------
# make web installs what package-lock.json pins (the page's tools, the
# browsers' clients, axe-core) with npm ci when node_modules is not up to
# date with it.
build_log=$(mktemp)
make web >"$build_log" 2>&1 || { cat "$build_log"; exit 1; }
make build >"$build_log" 2>&1 || { cat "$build_log"; exit 1; }
rm -f "$build_log"

# The page the packages step put into release/ (and into the .deb and the
# zip, which it checks against release/) must be the one tested here.
page=build-web/talmivo.html
if [[ -f release/talmivo.html ]]; then
  cmp -s release/talmivo.html "$page" ||
    { echo "web: release/talmivo.html is not the $page that these tests drive" >&2; exit 1; }
  echo "web: release/talmivo.html is byte for byte the $page tested here"
elif [[ ${CI:-} == true ]]; then
  echo "web: no release/talmivo.html to compare with $page (the packages step makes it)" >&2
  exit 1
fi

# --- Tests -------------------------------------------------------------------
failures=0
tests=(pack parity browser firefox webkit)
for test in "${tests[@]}"; do
  log=$(mktemp)
  status=0
  test_started=$SECONDS
  node "tests/web/${test}_test.js" >"$log" 2>&1 || status=$?
  # The failures and figures first, the summary line last.
  grep -v -E '^[a-z]+: [0-9]+ passed, [0-9]+ failed$' "$log" || true
  echo "web: the $test test took $((SECONDS - test_started)) s"
  grep -E '^[a-z]+: [0-9]+ passed, [0-9]+ failed$' "$log" ||
    echo "web: the $test test printed no summary line"
  if ((status)) || ! grep -qE '^[a-z]+: [0-9]+ passed, 0 failed$' "$log"; then
    failures=$((failures + 1))
  fi
  rm -f "$log"
done

echo "web: talmivo.html is $(stat -c %s "$page") bytes;" \
  "$((SECONDS - started - install_seconds)) s besides the install"
# The page a phone downloads has a budget: outgrowing it is a decision to
# take, not a drift to find later.
budget=120000
if (($(stat -c %s "$page") > budget)); then
  echo "web: talmivo.html is over its budget of $budget bytes" >&2
  failures=$((failures + 1))
fi
if ((failures)); then
  echo "web: $failures of the ${#tests[@]} tests failed" >&2
  exit 1
fi
