# Short drivers for CMake. `make run` builds the two programs and decodes
# examples/code.txt; `make test` builds with the tests and runs them.
# CMAKE_ARGS is passed to every configure step (CI sets -DTALMIVO_WERROR=ON).
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
CMAKE_ARGS ?=

.PHONY: all build run test bench install package windows windows-zip web release clean

all: build

# The programs only: no test libraries needed.
build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTALMIVO_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd examples && ../$(BUILD)/talmivo

# Needs GoogleTest; configuring stops with a message when it is missing.
test:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTALMIVO_TESTS=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Google Benchmark of the exhaustive search.
bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTALMIVO_TESTS=OFF -DTALMIVO_BENCH=ON \
	  $(CMAKE_ARGS)
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/talmivo_bench

# The programs to PREFIX/bin, the guides and the example to
# PREFIX/share/doc/talmivo. DESTDIR is honoured as usual.
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# $(BUILD)/talmivo_<version>_<arch>.deb
package: build
	cd $(BUILD) && cpack -G DEB

# Static Windows executables with MinGW-w64.
windows:
	cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release -DTALMIVO_TESTS=OFF \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake $(CMAKE_ARGS)
	cmake --build build-windows -j $(JOBS)

# build-windows/talmivo-<version>-windows.zip
windows-zip: windows
	cd build-windows && cpack -G ZIP

# The web edition: build-web/talmivo.html, one self-contained page, with
# Debian's emscripten and the JavaScript tools pinned in package-lock.json
# (Closure, esbuild, fflate, zopfli), which it installs with npm ci when
# node_modules is missing or older than the lockfile: the same page on every
# machine, in CI and in release/. Its em++ finds its JavaScript modules
# through NODE_PATH when the node on PATH is not Debian's own.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: node_modules/.package-lock.json
	@command -v emcmake >/dev/null || \
	  { echo "make web needs emscripten (Debian: sudo apt-get install emscripten)" >&2; exit 1; }
	$(WEB_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	$(WEB_ENV) cmake --build build-web -j $(JOBS)

# npm ci writes node_modules/.package-lock.json last.
node_modules/.package-lock.json: package-lock.json
	@command -v npm >/dev/null || \
	  { echo "make web needs npm for the pinned page tools (Debian: sudo apt-get install npm)" >&2; exit 1; }
	npm ci --no-audit --no-fund --loglevel=error

# release/: the .deb, the Windows zip and the web page, each carrying the
# very page that make web built, and guide.html, with SHA256SUMS. Needs
# what make web needs, cmark-gfm and MinGW-w64 as well. Its own build
# folders keep the release settings out of the everyday ones.
RELEASE_ARGS = -DCMAKE_BUILD_TYPE=Release -DTALMIVO_TESTS=OFF -DTALMIVO_RELEASE=ON \
  -DTALMIVO_WEB_PAGE=$(CURDIR)/build-web/talmivo.html
release:
	$(MAKE) web
	cmake -S . -B build-release $(RELEASE_ARGS) $(CMAKE_ARGS)
	cmake --build build-release -j $(JOBS)
	rm -f build-release/*.deb
	cd build-release && cpack -G DEB
	cmake -S . -B build-release-windows $(RELEASE_ARGS) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake $(CMAKE_ARGS)
	cmake --build build-release-windows -j $(JOBS)
	rm -f build-release-windows/*.zip
	cd build-release-windows && cpack -G ZIP
	rm -rf release && mkdir release
	cp build-release/*.deb build-release-windows/*.zip build-web/talmivo.html release/
	cd release && sha256sum -- *.deb *.zip talmivo.html > SHA256SUMS
	@cat release/SHA256SUMS

clean:
	rm -rf $(BUILD) build-bench build-windows build-web build-release build-release-windows release
