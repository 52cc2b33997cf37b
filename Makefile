# The README's two commands: `make run` and `make test`. Each installs what is missing first:
# `make run` only what building and running need, `make test` the test tools too.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all deps test-deps configure build run test test-sanitized install package bench clean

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

# The whole suite once more, built under AddressSanitizer and UBSan in a folder of its own (CI's
# second configuration). -O1 keeps it quick while the reports keep their lines. LeakSanitizer's
# suppressions name only system libraries' own caches; see tools/lsan.supp.
SANITIZED_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-sanitized: test-deps
	@cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
		-DTINTMILL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@$(SANITIZED_ENV) ctest --test-dir $(BUILD)-asan --output-on-failure --no-tests=error -j $(JOBS)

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
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan
