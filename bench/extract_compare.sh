#!/usr/bin/env bash
# Runs the extraction benchmark (ours vs bsdtar -xf on the same 7z archive) and prints our
# speed as a share of bsdtar's, from the median times. Target: at least 90 %.
# Usage: bench/extract_compare.sh [build dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v bsdtar >/dev/null || { echo "bsdtar missing: scripts/install-deps.sh --with-bench" >&2; exit 1; }
cmake --build "$build" -j2 --target extract_bench >/dev/null
json=$(mktemp)
trap 'rm -f "$json"' EXIT
(cd "$build" && ./bench/extract_bench --benchmark_enable_random_interleaving=true \
  --benchmark_out="$json" --benchmark_out_format=json)
python3 - "$json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"].split("/")[0]: r["real_time"]
          for r in runs if r.get("aggregate_name") == "median"}
theirs = median["BM_Bsdtar"]
for name, label in (("BM_ExtractArchive", "ExtractArchive"),
                    ("BM_VerifyAndStage", "size+sha256 check, unpack, flush, stage")):
    ours = median[name]
    print(f"median {label} {ours:.0f} ms, bsdtar {theirs:.0f} ms: "
          f"ours runs at {100 * theirs / ours:.0f} % of bsdtar's speed")
PY
