#!/usr/bin/env bash
# Builds the benchmarks in Release (they and what they link, not the tests) and runs every
# bench/bench_* program offscreen to its end, whatever its goals; their figures go to stdout,
# and the rows each prints as `RESUME|bench|work|ours|reference|ratio|goal|verdict` make the one
# summary table printed last. The exit status is non-zero only when a bench could not run (it
# crashed, failed, ran out of time, or a public tool it compares with is absent), never for a
# missed goal: the table says those. The public tools come with `scripts/deps.sh bench`.
# Usage: bench.sh [build folder] [bench name ...]
set -uo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$racine/build-bench}"
shift || true
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DALBUM_BENCH=ON >/dev/null ||
    exit 1
cmake --build "$build" --target album_benches || exit 1
export QT_QPA_PLATFORM=offscreen
# A bench running past this is stopped and counted as not run.
limite="${ALBUM_BENCH_LIMITE:-600}"

resume="$(mktemp)"
trap 'rm -f "$resume"' EXIT
echecs=()
debut=$SECONDS
# Only the programs: CMake keeps its bench_*_autogen folders beside them.
for programme in "$build"/bench/bench_*; do
    [ -f "$programme" ] && [ -x "$programme" ] || continue
    nom="$(basename "$programme")"
    if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$nom"; then continue; fi
    echo "== $nom"
    t0=$SECONDS
    timeout --kill-after=10 "$limite" "$programme" | tee >(grep '^RESUME|' >>"$resume")
    rc=${PIPESTATUS[0]}
    echo "($nom: $((SECONDS - t0)) s)"
    if [ "$rc" -ne 0 ]; then
        echecs+=("$nom")
        echo "RESUME|$nom|did not run to its end (status $rc)|-|-|-|-|failed" >>"$resume"
    fi
done
# The process substitutions of tee may still be writing.
wait

echo
echo "== Summary ($((SECONDS - debut)) s of benches; ratio = ours / reference, below 1: we are faster)"
{
    echo "bench|work|ours|reference or floor|ratio|goal|verdict"
    sed 's/^RESUME|//' "$resume"
} | column -t -s '|'
absents="$(grep -c '|absent' "$resume" || true)"
if [ ${#echecs[@]} -gt 0 ] || [ "$absents" -gt 0 ]; then
    echo "Not run: ${echecs[*]:-none}; public tools absent: $absents row(s)" >&2
    exit 1
fi
