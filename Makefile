# The two commands of the README. Both install what is missing (scripts/deps.sh), then build.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps deps-test build run test test-asan bench fuzz fuzz-build dist clean

all: build

deps:
	@bash scripts/deps.sh

# The servers the tests start for themselves (Dovecot), never installed by `make run`.
deps-test:
	@bash scripts/deps.sh test

# A new build folder is configured without the tests and benchmarks: `make run` builds only the
# three programs and what they link. `make test` turns the tests on in the same folder (once)
# and builds everything.
PROGRAMMES = brivalon brisomel briquane

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALBUM_TESTS=OFF \
	    -DALBUM_BENCH=OFF

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMMES)

run: build
	$(BUILD)/bin/brivalon

test: deps-test $(BUILD)/CMakeCache.txt
	@grep -q '^ALBUM_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	    cmake -S . -B $(BUILD) -DALBUM_TESTS=ON -DALBUM_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite built in Debug under AddressSanitizer and UndefinedBehaviorSanitizer, in its own
# build folder; the first memory fault or undefined behaviour ends the test that reached it.
# Leaks are not reported: Qt, fontconfig and the sound libraries keep process-long caches.
ASAN_BUILD ?= $(BUILD)-asan
test-asan: deps-test
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALBUM_SANITIZE=ON -DALBUM_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	    ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 \
	    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)

bench:
	@bash scripts/deps.sh bench
	bash scripts/bench.sh

# libFuzzer targets (fuzz/README.md), built with clang in build-fuzz/; run by hand, never by CI.
# `make test` builds them too (without running them), so that clang's warnings, which GCC's
# build does not give, keep them building.
fuzz:
	@bash scripts/deps.sh fuzz
	$(MAKE) --no-print-directory fuzz-build

fuzz-build:
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	    -DCMAKE_CXX_COMPILER=clang++ -DALBUM_FUZZ=ON -DALBUM_TESTS=OFF -DALBUM_BENCH=OFF
	cmake --build build-fuzz --target album_fuzz -j $(JOBS)

# The installation archive an album disc carries: the kit's committed source tree under
# albumkit/, with the French instructions Albums.txt at the archive's top.
dist:
	mkdir -p $(BUILD)/dist
	git archive --format=zip -o $(BUILD)/dist/brivalon.zip --prefix= \
	    --add-file=scripts/Albums.txt --prefix=albumkit/ HEAD

clean:
	rm -rf $(BUILD)
