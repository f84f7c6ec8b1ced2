#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ and runs each for its share of a bounded time (ZOV_FUZZ_SECONDS, 60 in all), seeded with
# the test fixtures. A crash, a leak or a sanitizer report fails the run; the input that caused it is
# kept in build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per target: name, seed folders (separated by ':'), dictionary (optional).
targets=(
  "fuzz_text_reader tests/document/fixtures fuzz/text_reader.dict"
  "fuzz_binary_reader fuzz/binary_seeds"
)

build=build-fuzz
total=${ZOV_FUZZ_SECONDS:-60}
share=$(( total / ${#targets[@]} ))
(( share > 0 )) || share=1

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZOV_FUZZ=ON -DZOV_SANITIZE=ON -DZOV_BUILD_TESTS=OFF >/dev/null
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done
cmake --build "$build" -j"$(nproc)" --target "${names[@]}"

for t in "${targets[@]}"; do
  read -r name seeds dict <<<"$t"
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  IFS=: read -ra seed_dirs <<<"$seeds"
  args=(-max_total_time="$share" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts" -print_final_stats=1)
  if [ -n "${dict:-}" ]; then args+=(-dict="$dict"); fi
  echo "fuzz: $name for ${share} s"
  if ! "$build/bin/$name" "${args[@]}" "$corpus" "${seed_dirs[@]}" 2>"$build/$name.log"; then
    tail -n 60 "$build/$name.log" >&2
    echo "fuzz: $name failed; the input that caused it is in $artifacts" >&2
    exit 1
  fi
  grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units)" "$build/$name.log" || true
done
