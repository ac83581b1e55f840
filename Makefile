# The front door. CMake and Ninja do the work; see CMakePresets.json.

PYTHON := /usr/bin/python3
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SOURCES = $(shell find bench board sandbox src tests tools -name '*.h' -o -name '*.cpp')

.DEFAULT_GOAL := firmware
.NOTPARALLEL:
.PHONY: run firmware test test-sandbox test-machine bench fuzz screenshots format check-format \
        tidy clean help packages

run: firmware ## Build, then boot the reference board in QEMU (ARGS=--help for options)
	@tools/install_packages.sh $(if $(DISPLAY)$(WAYLAND_DISPLAY),qemu-system-gui)
	@cmake --build --preset firmware --target demo_disks
	@$(PYTHON) tools/run.py $(ARGS)

firmware: build/firmware/build.ninja ## Build the drivers and board.fd in build/firmware/
	@cmake --build --preset firmware -j $(JOBS)

test: test-sandbox test-machine ## Run every test

test-sandbox: build/sandbox/build.ninja ## Run the tests on the sandbox, with ASan and UBSan
	@cmake --build --preset sandbox -j $(JOBS)
	@ctest --test-dir build/sandbox -j $(JOBS) --output-on-failure --no-tests=error

test-machine: firmware ## Run the tests on QEMU (ARGS='-k name' picks some)
	@cmake --build --preset firmware -j $(JOBS) --target machine_tests
	@$(PYTHON) -m pytest -n $(JOBS) $(ARGS)

bench: build/bench/build.ninja firmware ## Measure speed, the heap and the size, on the sandbox and on QEMU
	@cmake --build --preset bench -j $(JOBS)
	@for program in build/bench/*_bench; do $$program $(ARGS) || exit; done
	@cmake --build --preset firmware -j $(JOBS) --target machine_tests
	@# A fuzz target that cannot be built here is reported as not measured.
	@{ test -f build/fuzz/build.ninja || cmake --preset fuzz >/dev/null; } && \
	  cmake --build --preset fuzz -j $(JOBS) --target forms_package_fuzz >/dev/null || \
	  rm -f build/fuzz/forms_package_fuzz
	@$(PYTHON) -m pytest -s -o python_files='*_bench.py' bench

fuzz: build/fuzz/build.ninja ## Fuzz the targets side by side, FUZZ_SECONDS of processor time each, and minimise their corpora into their seeds
	@cmake --build --preset fuzz -j $(JOBS)
	@$(PYTHON) tools/fuzz.py --cpu-seconds $(FUZZ_SECONDS) --jobs $(JOBS) --minimise build/fuzz/*_fuzz

screenshots: firmware ## Take the pictures in docs/screenshots/ from the running image
	@cmake --build --preset firmware -j $(JOBS) --target demo_disks
	@$(PYTHON) -m pytest -n $(JOBS) tests/machine/screenshots.py

format: packages ## Format the C++ sources
	@clang-format -i $(SOURCES)

check-format: packages ## Fail if a C++ source is not formatted
	@clang-format --dry-run --Werror $(SOURCES)

tidy: build/sandbox/build.ninja ## Run clang-tidy over the product and the board
	@tools/install_packages.sh clang-tidy
	@cmake --build --preset sandbox --target generated_headers
	@run-clang-tidy -quiet -j $(JOBS) -p build/sandbox '^$(CURDIR)/(src|board)/'

clean: ## Delete what was built; downloads and the machine's NVRAM stay
	rm -rf build/bench build/firmware build/fuzz build/sandbox

help: ## List these commands
	@sed -n 's/^\([a-z-]*\):.*## /\1\t/p' Makefile | expand -t 16

packages:
	@tools/install_packages.sh

build/%/build.ninja: | packages
	@cmake --preset $*
