#!/usr/bin/env bash
# Download throughput from 127.0.0.1: downloadToFile (build/download_bench) against `curl -o`,
# same 200 MiB file, same server, alternating rounds. Target: ours >= 90 % of curl's.
# Usage: bench/download_vs_curl.sh [build-dir] [rounds]
set -euo pipefail

build=${1:-build-release}
rounds=${2:-5}
bench="$build/bench/download_bench"
[[ -x "$bench" ]] || { echo "build $bench first (cmake --build $build --target download_bench)"; exit 1; }
command -v curl >/dev/null || { echo "curl is missing (scripts/install-deps.sh --with-bench)"; exit 1; }

work=$(mktemp -d)
server=
cleanup() {
  [[ -n "$server" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/site"
head -c $((200 * 1024 * 1024)) /dev/urandom >"$work/site/update.7z"
size=$(stat -c %s "$work/site/update.7z")

# A static file server on a free loopback port; it prints the port first.
python3 - "$work/site" >"$work/port" 2>/dev/null <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.log_message = lambda *args: None
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
server=$!
for _ in $(seq 50); do [[ -s "$work/port" ]] && break; sleep 0.1; done
url="http://127.0.0.1:$(head -1 "$work/port")/update.7z"

seconds() {  # runs the command, prints its wall time in seconds
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }'
}

curl_times=()
ours_times=()
for round in $(seq "$rounds"); do
  rm -f "$work/out"
  c=$(seconds curl -s --noproxy '*' -o "$work/out" "$url")
  cmp -s "$work/out" "$work/site/update.7z" || { echo "curl: wrong file"; exit 1; }
  rm -f "$work/out"
  o=$(seconds "$bench" "$url" "$work/out")
  cmp -s "$work/out" "$work/site/update.7z" || { echo "download_bench: wrong file"; exit 1; }
  curl_times+=("$c")
  ours_times+=("$o")
  awk -v r="$round" -v c="$c" -v o="$o" -v mib=$((size / 1048576)) 'BEGIN {
    printf "round %d: curl %.3f s (%.0f MiB/s), ours %.3f s (%.0f MiB/s)\n", r, c, mib / c, o, mib / o }'
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
mc=$(median "${curl_times[@]}")
mo=$(median "${ours_times[@]}")
awk -v c="$mc" -v o="$mo" 'BEGIN {
  printf "median: curl %.3f s, ours %.3f s; ours reach %.1f %% of curl\047s throughput (target >= 90 %%)\n",
    c, o, c / o * 100 }'
