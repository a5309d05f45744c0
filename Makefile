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

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
