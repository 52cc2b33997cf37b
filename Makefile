# The README's two commands: `make run` and `make test`. Each installs what is missing first:
# `make run` only what building and running need, `make test` the test tools too.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all deps test-deps configure build run test install package bench clean

all: build

deps:
	@bash tools/install-deps.sh run

test-deps:
	@bash tools/install-deps.sh run test

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

configure:
	@$(CONFIGURE)

# Each step in its recipe, in order, so that `make -j` cannot configure before the packages are in.
build: deps
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/tintmill

test: test-deps
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS)
	@ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# GNU layout under PREFIX; DESTDIR, when given, is put in front of every installed path.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A .deb in $(BUILD)/, its Depends worked out by dpkg-shlibdeps.
package: build
	@bash tools/install-deps.sh package
	@cd $(BUILD) && cpack -G DEB

bench: test-deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTMILL_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@bash tools/with-xvfb.sh bash bench/run-all.sh $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench
