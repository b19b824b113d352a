#!/usr/bin/env bash
# Builds and runs the fuzz targets for a bounded time each, seeded with real inputs:
#   nrbf   the save file format reader and writer (seeds: the formatter fixtures)
#   save   the game's save decoder and the save inspector's JSON (seeds: the save fixtures)
#   level  level files, checked, built and stepped (seeds: the shipped levels)
#   tools/fuzz/run_fuzz.sh [nrbf|save|level|all] [SECONDS]      default: all, 60 s each
# Corpora and any crash, leak or timeout files stay in the build folder (build-fuzz/ or
# $FLIPLINE_FUZZ_BUILD_DIR); the exit status is non-zero when a target found one.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
which="${1:-all}"
seconds="${2:-60}"
out="${FLIPLINE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
export FLIPLINE_FUZZ_BUILD_DIR="$out"

case "$which" in
  all) targets=(nrbf save level) ;;
  nrbf | save | level) targets=("$which") ;;
  *) echo "usage: run_fuzz.sh [nrbf|save|level|all] [SECONDS]" >&2; exit 2 ;;
esac
mkdir -p "$out"
if ! bin="$("$here/build_fuzz.sh" "${targets[@]/%/_fuzz}" 2> "$out/build.log" | tail -n 1)"; then
  tail -n 40 "$out/build.log" >&2
  echo "the fuzz targets did not build (see $out/build.log)" >&2
  exit 1
fi

status=0
for t in "${targets[@]}"; do
  corpus="$out/${t}_corpus"
  seeds="$out/${t}_seeds"
  artifacts="$out/${t}_artifacts"
  mkdir -p "$corpus" "$seeds" "$artifacts"
  case "$t" in
    nrbf) cp "$root"/tests/nrbf/fixtures/*.bin "$seeds"/; dict="$here/nrbf.dict" ;;
    save) cp "$root"/tests/nrbf/fixtures/game_save_*.bin "$seeds"/; dict="$here/nrbf.dict" ;;
    level) cp "$root"/assets/levels/level_*.json "$seeds"/; dict="$here/level.dict" ;;
  esac
  echo "== $t: ${seconds} s" >&2
  # -rss_limit_mb stays at the default 2 GB: no input may need more; a slow one is a timeout.
  if ! "$bin/${t}_fuzz" "$corpus" "$seeds" \
      -dict="$dict" \
      -max_total_time="$seconds" \
      -max_len=65536 \
      -timeout=10 \
      -print_final_stats=1 \
      -artifact_prefix="$artifacts/" 2> "$out/${t}_fuzz.log"; then
    echo "$t: the fuzzer found a problem (see $out/${t}_fuzz.log and $artifacts/)" >&2
    tail -n 40 "$out/${t}_fuzz.log" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$out/${t}_fuzz.log" >&2 || true
  fi
done
exit $status
