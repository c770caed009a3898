# Sourced by the CI steps that run the Windows executables under wine.
#
# install_missing PKG...  apt-get installs those of the packages that are not
#                         installed yet.
# wine_start DIR          a fresh wine prefix in DIR/prefix with a persistent
#                         server; sets $wine to the 64-bit loader.
# wine_stop               stops that server (call it from the EXIT trap).
# only_system_dlls EXE    fails when EXE imports a MinGW runtime DLL, i.e.
#                         was not linked statically.

install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$pkg")
  done
  ((${#missing[@]})) || return 0
  echo "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # Recommends would add fonts and multimedia libraries that a console
  # program never uses.
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

wine_start() {
  # Debian puts the 64-bit loader outside PATH; the plain "wine" launcher
  # would only forward to it.
  wine=$(command -v wine64 || true)
  [[ -n $wine ]] || wine=/usr/lib/wine/wine64
  [[ -x $wine ]] || { echo "no wine64 loader found" >&2; return 1; }

  export WINEPREFIX=$1/prefix WINEDEBUG=-all
  # No Mono or Gecko: wineboot would otherwise look for them to install.
  export WINEDLLOVERRIDES='mscoree,mshtml='
  unset DISPLAY WAYLAND_DISPLAY
  mkdir "$WINEPREFIX"
  # A persistent server lives until wine_stop, instead of timing out and
  # being restarted between runs.
  wineserver -p
  "$wine" wineboot --init >"$1/wineboot.log" 2>&1 || { cat "$1/wineboot.log" >&2; return 1; }
}

wine_stop() {
  # The prefix is new, so any server on it is the one wine_start began.
  [[ -n ${WINEPREFIX-} ]] || return 0
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

only_system_dlls() {
  if x86_64-w64-mingw32-objdump -p "$1" | grep -iE 'DLL Name: *lib'; then
    echo "$1 needs MinGW runtime DLLs" >&2
    return 1
  fi
}
