# Each target installs what is missing for its role only (scripts/install-deps.sh --role ROLE):
# run, test, package, windows or web.
# make run   installs what is missing, builds the program alone (release, no tests, in build-run) and opens the window
# make build-run  the same without opening the window
# make test  installs what is missing, builds and runs every test
#            (the package checks, the Windows build under Wine when Qt for
#            Windows is at hand, a short fuzzing pass, the browser edition's
#            checks, then the suite, built and run under sanitizers)
# make plain-test  installs what is missing, builds, checks that includes run one
#                  way, runs the suite as built for use, the package built once and checked, and the
#                  Windows step (what CI runs on Debian 12)
# make quick-test  the suite without the tests labelled slow (the random session)
# make web   the browser edition (build-web/site/ and build-web/tessivar-VERSION-web.zip) with
#            Debian's emscripten; on Debian 12, whose emscripten cannot build it, it says so and skips
# make serve-web  builds it and serves it on 127.0.0.1:WEB_PORT (8080), printing the address
# make check-web  builds it and checks it: the compiled fee rules against the native ones under
#                 Node.js, then the page in headless Chromium, with an accessibility audit
# make bench installs what is missing, builds the benchmarks and runs them all
# make fuzz  builds the fuzz targets with clang and runs each for FUZZ_SECONDS
# make package        the Debian package, built by dpkg-buildpackage (build-package/)
# make package-checks builds it twice and compares, then lintian and hardening-check
#                     (PACKAGE_ONCE=--once: built once, with its tests, and not compared)
# make check-package  builds, installs, starts and purges it on a bootstrapped Debian
# make check-fresh    runs ./build.sh test in a freshly bootstrapped Debian root, as CI does
#                     (both: RELEASE=13 by default, RELEASE=12 for the older release)
# make windows        cross-builds tessivar.exe (static) and the tests that run on Windows (build-windows/)
# make check-windows  runs them, the real window and the installer under Wine, each check in a private X server
# make check-windows-reproducible  builds the Windows downloads again elsewhere and compares
#                     them byte for byte (make release compares two whole builds too)
# make bench-windows  times the start of the Windows build under Wine against bare Qt windows
# make windows-installer  the installer tessivar-VERSION-setup.exe and the portable .zip (build-windows/)
# make release        every download of a release in dist/, each built in fresh Debian roots
#                     (as root), built twice and compared byte for byte (scripts/release.sh)
BUILD_DIR ?= build
RUN_DIR ?= build-run
BENCH_DIR ?= build-bench
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
PACKAGE_DIR ?= build-package
REPRODUCIBLE_DIR ?= build-reproducible
WINDOWS_DIR ?= build-windows
WINDOWS_BENCH_DIR ?= build-windows-bench
WEB_DIR ?= build-web
# One port, so that the page keeps its origin, and with it what it keeps for use offline.
WEB_PORT ?= 8080
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer-suppressions.txt \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Tests mostly wait (for an X server, a window manager, a screen reader), so
# twice as many run at once as there are cores.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
# Every step of the long targets says when it starts and, once done, its
# wall and CPU seconds.
step = ./scripts/timed-step.sh
RELEASE ?= 13

.PHONY: all deps deps-run deps-test deps-package deps-windows deps-web build build-run run release test plain-test quick-test web serve-web check-web sanitize-build sanitize-test fuzz bench package package-checks check-package check-fresh windows-configure windows windows-installer check-windows check-windows-reproducible bench-windows screenshot clean

all: build

deps: deps-test

deps-run deps-test deps-package deps-windows deps-web:
	$(step) "install: the $(@:deps-%=%) role" ./scripts/install-deps.sh --role $(@:deps-%=%)

build: deps-test
	$(step) "build: $(BUILD_DIR) (release, tests)" sh -c 'cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
	    && cmake --build $(BUILD_DIR) -j $(JOBS)'

build-run: deps-run
	$(step) "build: $(RUN_DIR) (release, the program alone)" sh -c 'cmake -S . -B $(RUN_DIR) \
	    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF && cmake --build $(RUN_DIR) -j $(JOBS) --target tessivar'

run: build-run
	$(RUN_DIR)/app/tessivar

# The package is built once here; make test builds it twice and compares.
plain-test: build
	$(step) "includes run one way" ./scripts/check-includes.sh
	$(step) "suite: $(BUILD_DIR)" ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(TEST_JOBS)
	$(MAKE) --no-print-directory package-checks PACKAGE_ONCE=--once
	$(step) "Windows step" ./scripts/check-windows-when-ready.sh

# The suite runs once, built with the sanitizers, whose fee probe the browser
# check compares with too. It runs last, so that a test summary closes the output.
test: deps-test
	$(step) "includes run one way" ./scripts/check-includes.sh
	$(MAKE) --no-print-directory package-checks
	$(step) "Windows step" ./scripts/check-windows-when-ready.sh
	$(step) "fuzzing" ./scripts/fuzz.sh $(FUZZ_DIR) 30
	$(MAKE) --no-print-directory sanitize-build
	$(step) "browser edition" ./scripts/check-web.sh $(WEB_DIR) $(SANITIZE_DIR)
	$(sanitized_suite)

quick-test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(TEST_JOBS) --label-exclude slow

sanitized_suite = $(step) "suite: $(SANITIZE_DIR) (sanitizers)" \
	env $(SANITIZER_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(TEST_JOBS)

sanitize-build: deps-test
	$(step) "build: $(SANITIZE_DIR) (sanitizers, tests)" sh -c 'cmake -S . -B $(SANITIZE_DIR) \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSIVAR_SANITIZE=ON && cmake --build $(SANITIZE_DIR) -j $(JOBS)'

sanitize-test: sanitize-build
	$(sanitized_suite)

fuzz: deps-test
	./scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: deps-test
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTESSIVAR_BENCHMARKS=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./scripts/run-benchmarks.sh $(BENCH_DIR)
	./scripts/bench-web.sh $(WEB_DIR) $(BENCH_DIR)

web: deps-web
	./scripts/build-web.sh $(WEB_DIR)

serve-web: web
	@test -f $(WEB_DIR)/site/index.html || { echo "no site to serve: see above"; exit 1; }
	./scripts/serve-web.py $(WEB_DIR)/site --port $(WEB_PORT)

# The native fee rules to compare with come from the suite's build.
check-web: build
	./scripts/check-web.sh $(WEB_DIR) $(BUILD_DIR)

package: deps-package
	./scripts/build-package.sh $(PACKAGE_DIR)

# The committed source: the package of HEAD, built twice, must not differ.
# PACKAGE_ONCE=--once builds it once, with its tests, and compares nothing.
PACKAGE_ONCE ?=
package-checks: deps-test
	./scripts/check-reproducible.sh $(PACKAGE_ONCE) $(REPRODUCIBLE_DIR) HEAD
	$(step) "package: lintian and hardening" \
	    ./scripts/check-deb.sh $(REPRODUCIBLE_DIR)/first/*.dsc $(REPRODUCIBLE_DIR)/first/*.deb

check-package: deps-package
	DEBIAN_RELEASE=$(RELEASE) ./scripts/check-package.sh build-check-package-$(RELEASE)

# Every download of a release, in dist/ (or RELEASE_DIR), from the committed source.
RELEASE_DIR ?= dist
release:
	./scripts/release.sh $(RELEASE_DIR)

# No deps: the fresh root installs everything itself.
check-fresh:
	./scripts/check-fresh.sh --release $(RELEASE) build-check-fresh-$(RELEASE)

# Its own tools (MinGW-w64, ninja) and Qt for Windows (scripts/build-qt-windows.sh);
# moc, rcc and uic are the host's.
windows_configure = qt="$$(JOBS=$(JOBS) ./scripts/build-qt-windows.sh)" && cmake -S . -B $(1) -G Ninja \
	-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	-DCMAKE_PREFIX_PATH="$$qt" -DQT_HOST_PATH=/usr \
	-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release $(2)
# The program carries no date: rcc gives every built-in file the same time
# (else a file's modification time), whatever SOURCE_DATE_EPOCH is, which
# dates only the downloads (packaging/windows/CMakeLists.txt).
windows_build = env -u SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE=1 cmake --build

windows-configure: deps-windows
	$(step) "install: MinGW-w64" ./scripts/install-windows-tools.sh
	$(step) "Windows: Qt for Windows and configure" sh -c '$(call windows_configure,$(WINDOWS_DIR),-DBUILD_TESTING=ON)'

windows: windows-configure
	$(step) "Windows: build (tests)" $(windows_build) $(WINDOWS_DIR) -j $(JOBS)

# Only the program, stripped, in both: the tests need not be built.
windows-installer: windows-configure
	$(step) "Windows: installer and zip" $(windows_build) $(WINDOWS_DIR) -j $(JOBS) --target windows-installer

# Tessivar's start under Wine against bare Qt windows built the same way.
bench-windows: deps-windows
	./scripts/install-windows-tools.sh --wine
	$(call windows_configure,$(WINDOWS_BENCH_DIR),-DBUILD_TESTING=OFF -DTESSIVAR_BENCHMARKS=ON)
	cmake --build $(WINDOWS_BENCH_DIR) -j $(JOBS) --target baseline-startup same-frame-startup tessivar-startup
	./scripts/bench-windows.sh $(WINDOWS_BENCH_DIR)

check-windows: windows windows-installer
	$(step) "install: Wine" ./scripts/install-windows-tools.sh --wine
	$(step) "Windows: the tests, the real window and the installer under Wine" \
	    ./scripts/check-windows-under-wine.sh $(WINDOWS_DIR)

check-windows-reproducible: windows-installer
	./scripts/check-windows-reproducible.sh $(WINDOWS_DIR)

screenshot: build
	./scripts/screenshot.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(RUN_DIR) $(WEB_DIR) $(WINDOWS_DIR) $(WINDOWS_BENCH_DIR) $(BENCH_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(PACKAGE_DIR) $(REPRODUCIBLE_DIR)
