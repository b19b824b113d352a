#!/usr/bin/env bash
# Builds and runs the nrbf fuzzer for a bounded time, seeded with the formatter fixtures.
#   tools/fuzz/run_nrbf_fuzz.sh [SECONDS]       default: 60
# The growing corpus and any crash files stay in the build folder (default build-fuzz/); the
# exit status is non-zero when the fuzzer found a crash, a leak or a broken round trip.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
out="${FLIPLINE_FUZZ_BUILD_DIR:-$root/build-fuzz}"

binary="$("$here/build_nrbf_fuzz.sh" "$out" | tail -n 1)"
corpus="$out/nrbf_corpus"
seeds="$out/nrbf_seeds"
artifacts="$out/nrbf_artifacts"
mkdir -p "$corpus" "$seeds" "$artifacts"
cp "$root"/tests/nrbf/fixtures/*.bin "$seeds"/

# -rss_limit_mb stays at the default 2 GB: the reader must never need more for any input.
"$binary" "$corpus" "$seeds" \
  -dict="$here/nrbf.dict" \
  -max_total_time="$seconds" \
  -max_len=65536 \
  -timeout=10 \
  -print_final_stats=1 \
  -artifact_prefix="$artifacts/"
