#!/usr/bin/env bash
# The C++ sources of src, tests, bench and fuzz laid out by .clang-format.
#   format.sh           formats every file in place
#   format.sh --check   formats nothing; lists the files that drift from .clang-format and
#                       fails (exit 1) when there is one (the test `format` of make test)
set -euo pipefail
usage="usage: $0 [--check]"
verifier=0
case "${1:-}" in
"") ;;
--check) verifier=1 ;;
-h | --help)
    echo "$usage"
    exit 0
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
if ! command -v clang-format >/dev/null 2>&1; then
    echo "$0: clang-format absent (bash scripts/deps.sh test)" >&2
    exit 2
fi
cd "$(dirname "$0")/.."
mapfile -d '' fichiers < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | sort -z)
if [ $verifier -eq 0 ]; then
    clang-format -i --style=file "${fichiers[@]}"
    exit 0
fi
# One clang-format a file, as many at once as there are processors.
ecarts=$(printf '%s\0' "${fichiers[@]}" | xargs -0 -n 16 -P "$(nproc)" sh -c '
    for f; do clang-format --style=file "$f" | cmp -s - "$f" || echo "$f"; done' sh | sort)
if [ -n "$ecarts" ]; then
    echo "$ecarts"
    ecarts=$(echo "$ecarts" | wc -l)
    echo "$ecarts file(s) drift from .clang-format: bash scripts/format.sh" >&2
    exit 1
fi
