# Set-up, build, run and test from a fresh clone.
BUILD      := build
ASAN_BUILD := build-asan
WORKDIR    := $(CURDIR)/run
JOBS       := $(shell nproc)

.PHONY: all deps build build-asan run test bench sweep clean

all: build

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTORVEL_WORKDIR=$(WORKDIR)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTORVEL_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	cd $(WORKDIR) && ./torvel

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Every strategy on every shipped benchmark; writes bench/results/.
bench: build
	./bench/run.sh $(WORKDIR) $(BUILD)

# A sweep over the grid in SWEEP_GRID into SWEEP_OUT (tools/sweep/README.md);
# run it again to resume. SWEEP_FLAGS: e.g. -j 8, -t 600, -S host1,host2, -F.
SWEEP_GRID  ?= tools/sweep/ratios.grid
SWEEP_OUT   ?= sweep-results
SWEEP_FLAGS ?=
sweep: build
	./tools/sweep/sweep.sh -w $(WORKDIR) -o $(SWEEP_OUT) -f $(SWEEP_GRID) $(SWEEP_FLAGS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WORKDIR)
