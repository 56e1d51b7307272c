# Thin wrapper over CMake: make run, make test, make bench, make fuzz, make screenshots,
# make windows-dist.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup configure build run test test-native test-windows windows-dist bench fuzz screenshots package clean

setup:
	@tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program and the demo's maker, not the tests.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target hangarbroom make-demo
	@tools/run-demo.sh $(BUILD)

NATIVE_TESTS = ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-native: build
	@$(NATIVE_TESTS)

test-windows: build
	@tools/test-windows.sh $(BUILD)

# The native tests run while the Windows half cross-builds and runs its own, which needs only the
# native build; their output is held until the Windows half ends and then shown whole.
test: build
	@log="$(BUILD)/test-native.log"; \
	$(NATIVE_TESTS) >"$$log" 2>&1 & native=$$!; \
	status=0; tools/test-windows.sh $(BUILD) || status=$$?; \
	wait $$native || status=1; \
	echo "== Native tests"; cat "$$log"; exit $$status

# hbroom.exe and hangarbroom.exe with a README.txt: BUILD/windows/hangarbroom-VERSION-win64.zip.
windows-dist: setup
	@tools/windows-dist.sh $(BUILD)

bench: build
	@tools/bench.sh $(BUILD)

fuzz: setup
	@tools/fuzz.sh

screenshots: build
	@tools/screenshots.sh $(BUILD)

# The Debian package, into BUILD: hangarbroom_VERSION_ARCH.deb.
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-*
