# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test asan build deps configure-release configure-dev bench format clean web serve-web web-test \
	package readme-pictures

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

# The browser build (README: "In the browser"): the page in build/web. The desktop release tree renders
# the sounds the page ships; scripts/web-deps builds (once) and prints the libraries' prefix.
WEB_PORT ?= 8080
web: deps configure-release
	@cmake --build --preset release -j $(JOBS) --target bladespin_assets bladespin_sounds
	@prefix=$$(bash scripts/web-deps) && NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-build \
		-DCMAKE_BUILD_TYPE=Release -DBLADESPIN_TESTS=OFF -DBLADESPIN_WEB_PREFIX="$$prefix" \
		-DBLADESPIN_WEB_ASSETS="$(CURDIR)/build/release/assets" -DBLADESPIN_WEB_OUTPUT="$(CURDIR)/build/web" > /dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build/web-build -j $(JOBS) --target bladespin

serve-web:
	@echo "Bladespin on http://127.0.0.1:$(WEB_PORT)/"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

web-test:
	@bash scripts/web-test

# The .deb of the release build (build/release/bladespin_<version>_<arch>.deb); README "Installing".
package: deps build
	@cmake --build --preset release --target package

# The README's screenshots and animation, rendered by the release binary from scenario files.
readme-pictures: deps build
	@/usr/bin/python3 tools/readme/render.py --binary build/release/bladespin --out docs/pictures

clean:
	rm -rf build
