# Two commands set everything up on a fresh Debian machine:
#   make run   builds the game and starts it
#   make test  builds with AddressSanitizer/UBSan and runs every test
#   make fuzz  builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (not part
#              of make test); new inputs gather under build/fuzz/corpus, crashes in build/fuzz
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
            libsdl2-mixer-dev libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-noto-cjk fonts-noto-color-emoji
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# The loaders' seeds: the shipped data files (not sprites or sounds) and a few stored records.
FUZZ_ASSET_SEEDS := assets/Data assets/Items assets/Stages assets/Floors assets/Monsters assets/Backpacks \
                    assets/Pets assets/Channels assets/Settings assets/Localization fuzz/corpus/records

.PHONY: deps run test test-clang fuzz bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	  else \
	    echo "Missing packages. Install them with:"; \
	    echo "  sudo apt-get install -y $$missing"; exit 1; \
	  fi; \
	fi

run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	./build/release/vorlen

test: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

test-clang: deps
	@dpkg -s clang-14 >/dev/null 2>&1 || { \
	  if [ "$$(id -u)" = 0 ]; then apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y clang-14; \
	  else echo "Install clang with: sudo apt-get install -y clang-14"; exit 1; fi; }
	cmake --preset clang >/dev/null
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang

fuzz: deps
	@dpkg -s clang-14 >/dev/null 2>&1 || { \
	  if [ "$$(id -u)" = 0 ]; then apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y clang-14; \
	  else echo "Install clang with: sudo apt-get install -y clang-14"; exit 1; fi; }
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus/loaders build/fuzz/corpus/savefile
	cd build/fuzz && ./fuzz_loaders -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=65536 -print_final_stats=1 \
	  corpus/loaders $(addprefix ../../,$(FUZZ_ASSET_SEEDS))
	cd build/fuzz && ./fuzz_savefile -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=262144 -print_final_stats=1 \
	  corpus/savefile ../../fuzz/corpus/savefile

bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	./build/bench/vorlen_bench

clean:
	rm -rf build
