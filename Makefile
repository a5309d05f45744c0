# The two commands of the README.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test configure build

configure:
	./scripts/install-deps
	cmake -S . -B $(BUILD) -G Ninja -DORBELIN_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/program/orbelin

# ctest's own summary line ("100% tests passed, ...") is repeated as the last line.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300 > ctest.log 2>&1; rc=$$?; \
	  cat ctest.log; grep -E '^[0-9]+% tests passed' ctest.log | tail -n 1; exit $$rc
