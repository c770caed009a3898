# Short drivers for CMake. `make run` decodes examples/code.txt;
# `make test` builds and runs the test suite.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test bench windows clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd examples && ../$(BUILD)/talmivo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Google Benchmark of the exhaustive search.
bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTALMIVO_TESTS=OFF -DTALMIVO_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/talmivo_bench

# Static Windows executables with MinGW-w64.
windows:
	cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release -DTALMIVO_TESTS=OFF \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
	cmake --build build-windows -j $(JOBS)

clean:
	rm -rf $(BUILD) build-bench build-windows
