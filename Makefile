# SPDX-FileCopyrightText: 2026 TRV3 developers
# SPDX-License-Identifier: MIT
# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test test-unit test-asan bench bench-windows fuzz windows test-windows clean

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display found; start it on one, e.g. xvfb-run -a build/bin/trv3"; \
	  exit 1; \
	fi
	build/bin/trv3

# Configure, build and test in one go: the workflow presets of CMakePresets.json.
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

test: deps
	cmake --workflow --preset default

test-unit: deps
	cmake --workflow --preset unit

test-asan: deps
	cmake --workflow --preset asan

bench: build
	scripts/run-bench

# Start-up of the Windows build under Wine, against the same baseline built for Windows.
bench-windows: build
	@scripts/install-deps --windows
	@scripts/build-windows
	scripts/run-bench-windows

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzz $(FUZZ_SECONDS)

# Windows, cross-built here (docs/windows.md): the portable zip and the installer in
# build-windows/dist/, and their tests under Wine. Signed when given a code-signing certificate:
# make windows TRV3_SIGN_PKCS12=<file.p12> TRV3_SIGN_PASSWORD_FILE=<file>.
export TRV3_SIGN_PKCS12 TRV3_SIGN_PASSWORD_FILE TRV3_SIGN_TIMESTAMP_URL
windows:
	@scripts/install-deps --windows
	@scripts/build-windows

test-windows: build
	@scripts/install-deps --windows
	@scripts/build-windows --tests
	@scripts/test-windows

clean:
	rm -rf build build-asan build-fuzz build-windows
