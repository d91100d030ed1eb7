# make run   installs what is missing, builds a release binary and opens the window
# make test  installs what is missing, builds and runs every test
# make bench installs what is missing, builds the benchmarks and runs them all
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test bench screenshot clean

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/tessivar

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTESSIVAR_BENCHMARKS=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./scripts/run-benchmarks.sh $(BENCH_DIR)

screenshot: build
	./scripts/screenshot.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
