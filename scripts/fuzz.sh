#!/usr/bin/env bash
# Runs one fuzz target for a while: scripts/fuzz.sh TARGET SECONDS
# Builds with clang, libFuzzer, ASan and UBSan in build-fuzz/; new inputs go to build-fuzz/corpus/TARGET,
# the seeds stay in tests/fuzz_corpus/TARGET. A crash leaves its input in build-fuzz/ and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:-60}
./scripts/install-deps.sh
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLIS_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags -fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" \
  >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${target}_fuzz"
mkdir -p "build-fuzz/corpus/$target"
cd build-fuzz
"./fuzz/${target}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 \
  "corpus/$target" "../tests/fuzz_corpus/$target"
