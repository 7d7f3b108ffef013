# Two entry points: `make run` and `make test`. Both install what the build
# needs first (see tools/setup-deps), then configure and build with CMake.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR := $(if $(CI),ON,OFF)

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@tools/setup-deps

configure: setup
	@cmake -S . -B $(BUILD) -DZELT_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/zelt

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@./$(BUILD)/bench/zelt_bench
	@bench/process_bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
