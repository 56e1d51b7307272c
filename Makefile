# Thin wrapper over CMake: make run, make test, make bench, make fuzz, make screenshots.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup configure build run test test-native test-windows bench fuzz screenshots clean

setup:
	@tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run-demo.sh $(BUILD)

test-native: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-windows: build
	@if [ -x tools/test-windows.sh ]; then tools/test-windows.sh $(BUILD); fi

test: test-native test-windows

bench: build
	@if [ -x tools/bench.sh ]; then tools/bench.sh $(BUILD); fi

fuzz: setup
	@if [ -x tools/fuzz.sh ]; then tools/fuzz.sh; fi

screenshots: build
	@if [ -x tools/screenshots.sh ]; then tools/screenshots.sh $(BUILD); fi

clean:
	rm -rf $(BUILD) build-*
