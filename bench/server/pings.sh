#!/usr/bin/env bash
# Ten pings to the bare server (one zombies-server on SQLite, no front) while bench_server_hold keeps
# SLOW connections sending a request head one byte every 2 s and IDLE kept-alive connections gone
# quiet after one request. Each ping is a new connection timed by curl; prints the ten times and
# fails when one of them is not a 200 within LIMIT seconds.
# Usage: bench/server/pings.sh [BUILD_DIR] [SLOW] [IDLE]   (default build/release, 200, 200; LIMIT=0.5)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
slow=${2:-200}
idle=${3:-200}
limit=${LIMIT:-0.5}
server=$build/bin/zombies-server
hold=$build/bin/bench_server_hold
for exe in "$server" "$hold"; do
  [[ -x $exe ]] || { echo "bench/server: no $exe; build zombies-server and bench_server_hold first" >&2; exit 1; }
done
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

work=$(mktemp -d "${TMPDIR:-/tmp}/zombies-pings-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A header time-out longer than the run, so the slow heads stay open the whole time.
"$server" --port 0 --data "$work/data" --content "$root/server/content" --quiet \
  >"$work/server.out" 2>"$work/server.log" &
pids+=($!)
port=""
for _ in $(seq 1 200); do
  port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/server.out")
  [[ -n $port ]] && break
  sleep 0.05
done
[[ -n $port ]] || { echo "bench/server: zombies-server did not start" >&2; cat "$work/server.log" >&2; exit 1; }

"$hold" "$port" "$slow" "$idle" 8 >"$work/hold.out" &
pids+=($!)
sleep 3  # every held connection open, the slow heads under way

worst=0 failed=0
for i in $(seq 1 10); do
  read -r code seconds < <(curl -s -o /dev/null --max-time 5 -w '%{http_code} %{time_total}\n' \
    --data '105startid=1&token=' "http://127.0.0.1:$port/zombieHttpServer/game/ping.php" || echo "000 5")
  echo "ping $i: $code in $seconds s"
  [[ $code == 200 ]] || failed=1
  awk -v s="$seconds" -v l="$limit" 'BEGIN { exit !(s > l) }' && failed=1
  worst=$(awk -v a="$worst" -v b="$seconds" 'BEGIN { print (b > a ? b : a) }')
done
wait "${pids[1]}" 2>/dev/null || true
echo "beside $slow slow and $idle idle connections: slowest of ten pings $worst s (limit $limit s); $(cat "$work/hold.out")"
exit "$failed"
