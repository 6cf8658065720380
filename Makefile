# Two commands do all the set-up: `make run` and `make test`.
BUILD ?= build
SANBUILD ?= build-san
JOBS ?= $(shell nproc)

.PHONY: all run test deps build build-san bench clean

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

run: deps build
	./$(BUILD)/tarvik-text

test: deps build build-san
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) </dev/null
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS) </dev/null

bench: deps build
	@bash bench/run $(BUILD)/tarvik-plain

clean:
	rm -rf $(BUILD) $(SANBUILD)
