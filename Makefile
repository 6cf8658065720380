# Two commands do all the set-up: `make run` and `make test`.
BUILD ?= build
SANBUILD ?= build-san
FUZZBUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# `make fuzz`: the seconds each fuzz target runs.
FUZZ_SECONDS ?= 60

.PHONY: all run test deps build build-san build-fuzz fuzz fuzz-ci bench clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

$(SANBUILD)/build.ninja:
	cmake -S . -B $(SANBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVIK_SANITIZE=ON

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-san: $(SANBUILD)/build.ninja
	cmake --build $(SANBUILD) -j $(JOBS)

$(FUZZBUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -G Ninja -DTARVIK_FUZZ=ON

build-fuzz: $(FUZZBUILD)/build.ninja
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzzers

# Every fuzz target for FUZZ_SECONDS each, after replaying the inputs kept
# under fuzz/regressions (see fuzz/run).
fuzz: deps build-fuzz
	cd $(FUZZBUILD) && ctest --output-on-failure </dev/null
	bash fuzz/run $(FUZZ_SECONDS)

# The run of continuous integration, the same for every run of one commit:
# the kept inputs replayed, then each target from its seeds with a fixed
# random seed for a fixed number of inputs (see fuzz/run --ci).
fuzz-ci: deps build-fuzz
	cd $(FUZZBUILD) && ctest --output-on-failure </dev/null
	bash fuzz/run --ci

run: deps build
	./$(BUILD)/tarvik-text

test: deps build build-san
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) </dev/null
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS) </dev/null

# Times bench/ against its Lua and Python twins; BENCH_BEFORE=<an older
# tarvik-plain> times it beside as well.
bench: deps build
	@bash scripts/install-deps bench
	@python3 bench/run $(BUILD)/tarvik-plain $(if $(BENCH_BEFORE),--before $(BENCH_BEFORE))

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD)
