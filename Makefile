BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench bench-panel package package-test clean

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cmake --build $(BUILD) --target home
	cd $(BUILD)/home && ../vantiro5

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for program in $(BUILD)/benchmarks/*; do [ -x "$$program" ] && "$$program" || exit 1; done

# vantiro tile's panels beside the ARTIC SARS-CoV-2 schemes, and its CPU time on four genomes.
bench-panel: build
	$(BUILD)/benchmarks/vantiro_panel_yardstick_bench

# The Debian package, in $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

# Installs the package on a clean Debian 12 root and uses it as a new user would (needs root).
package-test: package
	scripts/package-test "$$(ls -t $(BUILD)/vantiro_*.deb | head -n 1)"

clean:
	rm -rf $(BUILD)
