# The two set-up commands: `make run` and `make test`. Each installs missing
# Debian packages, configures and builds by itself.
BUILD := build
SANITIZER := $(BUILD)/sanitizer
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build sanitizer deps deb clean format format-check

run: build
	./$(BUILD)/ovranik

test: format-check build sanitizer
	cd $(SANITIZER) && ctest --output-on-failure -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVRANIK_WERROR=ON
	cmake --build $(BUILD) -j$(JOBS)

# The core and the command line tool again, under AddressSanitizer and UBSan.
sanitizer: deps
	cmake -S . -B $(SANITIZER) -DCMAKE_BUILD_TYPE=Debug -DOVRANIK_GUI=OFF \
	      -DOVRANIK_BENCH=OFF -DOVRANIK_SANITIZE=ON -DOVRANIK_WERROR=ON
	cmake --build $(SANITIZER) -j$(JOBS)

deps:
	@./scripts/zavisnosti.sh

# The Debian package build/ovranik_<version>_amd64.deb, built from build/ and
# checked by the desktop-entry, AppStream and Debian validators.
deb: build
	@./scripts/zavisnosti.sh paket
	rm -f $(BUILD)/ovranik_*.deb
	cd $(BUILD) && cpack -G DEB
	desktop-file-validate paket/*.desktop
	appstreamcli validate --no-net paket/*.metainfo.xml
	lintian --fail-on error $(BUILD)/ovranik_*.deb

# .clang-format applied to every C++ source; `make test` checks it first.
format: deps
	@./scripts/format.sh

format-check: deps
	@./scripts/format.sh --provjeri

clean:
	rm -rf $(BUILD)
