# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test asan build deps configure-release configure-dev bench format clean

deps:
	@bash scripts/install-deps

configure-release:
	@cmake --preset release > /dev/null

configure-dev:
	@cmake --preset dev > /dev/null

build: configure-release
	@cmake --build --preset release -j $(JOBS)

play: deps build
	./build/release/bladespin

test: deps configure-dev
	@cmake --build --preset dev -j $(JOBS)
	@ctest --preset dev -j $(JOBS)

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer (any report fails them).
asan: deps
	@cmake --preset asan > /dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS) $(if $(ASAN_EXCLUDE),-E '$(ASAN_EXCLUDE)')

bench: deps build
	@for b in build/release/bench/bench_*; do $$b; done

format:
	@find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
