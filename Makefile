# Set-up, build, run and test from a fresh clone.
BUILD      := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
WORKDIR    := $(CURDIR)/run
JOBS       := $(shell nproc)

.PHONY: all deps build build-asan install run test bench pictures sweep fuzz clean format format-check tidy lint

all: build

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTORVEL_WORKDIR=$(WORKDIR)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTORVEL_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# torvel and the tools on the PATH of PREFIX/bin, the helpers in
# PREFIX/libexec/torvel; DESTDIR stages the whole tree elsewhere.
PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

run: build
	cd $(WORKDIR) && ./torvel

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Every strategy on every shipped benchmark; writes BENCH_OUT (not tracked).
BENCH_OUT ?= bench-results
bench: build
	./bench/run.sh $(WORKDIR) $(BUILD) $(BENCH_OUT)

# The pictures of the README and bench/results.md in docs/pictures/ from the
# last make bench: its plots, two stencils (SVG rendered by rsvg-convert) and
# a layout (KLayout).
pictures: build
	./bench/pictures.sh $(WORKDIR) $(BENCH_OUT) docs/pictures

# A sweep over the grid in SWEEP_GRID into SWEEP_OUT (tools/sweep/README.md);
# run it again to resume. SWEEP_FLAGS: e.g. -j 8, -t 600, -S host1,host2, -F.
SWEEP_GRID  ?= tools/sweep/ratios.grid
SWEEP_OUT   ?= sweep-results
SWEEP_FLAGS ?=
sweep: build
	./tools/sweep/sweep.sh -w $(WORKDIR) -o $(SWEEP_OUT) -f $(SWEEP_GRID) $(SWEEP_FLAGS)

# Mutation fuzzing of every reader under ASan and UBSan (libFuzzer through
# clang), FUZZ_SECONDS per target; FUZZ_TARGETS picks some (tests/fuzz/run.sh).
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTORVEL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	./tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Our own C++ sources; layout by .clang-format, checks by .clang-tidy.
CXX_SOURCES = $(shell find libs planner packer programs tests -name '*.cpp' -o -name '*.h' | sort)

format: deps
	clang-format -i $(CXX_SOURCES)

# Names the files that clang-format would change.
format-check: deps
	@out=$$(clang-format --dry-run -Werror $(CXX_SOURCES) 2>&1) && exit 0; \
	echo "$$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | uniq; \
	echo "unformatted C++ code in the files above: run make format"; exit 1

# clang-tidy needs the compile commands of a configured build directory; any
# finding fails (WarningsAsErrors in .clang-tidy).
tidy: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTORVEL_WORKDIR=$(WORKDIR) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
	run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) '$(CURDIR)/(libs|planner|packer|programs|tests)/.*\.cpp$$'

# Both checks; make -k lint runs the second even when the first fails.
lint: format-check tidy

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WORKDIR)
