#!/usr/bin/env bash
# Builds the benchmarks in Release and runs every bench/bench_* program; figures go to stdout.
# The public tools they compare against come with `scripts/deps.sh bench`.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$racine/build-bench}"
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DALBUM_BENCH=ON >/dev/null
cmake --build "$build"
# Only the programs: CMake keeps its bench_*_autogen folders beside them.
for programme in "$build"/bench/bench_*; do
    [ -f "$programme" ] && [ -x "$programme" ] || continue
    echo "== $(basename "$programme")"
    "$programme"
done
