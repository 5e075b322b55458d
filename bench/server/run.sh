#!/usr/bin/env bash
# Load test of zombies-server on loopback: wrk with 64 connections for 30 s against
# data_from_server.php (static reply) and daily_reward.php (token check + database read).
# Prints requests per second and p99 latency; fails when wrk sees any error or refused reply.
# Usage: bench/server/run.sh [BUILD_DIR]   (default build/release). Not run by CI.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
server=$build/bin/zombies-server
[[ -x $server ]] || { echo "bench/server: no $server; build the zombies-server target first" >&2; exit 1; }
command -v wrk >/dev/null || { echo "bench/server: wrk is missing (scripts/install-deps installs it)" >&2; exit 1; }
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY

work=$(mktemp -d)
pid=""
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

timeout 120 "$server" --port 0 --data "$work/data" --content "$root/server/content" --threads 96 --quiet \
  >"$work/out" 2>"$work/err" &
pid=$!
port=""
for _ in $(seq 50); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/out")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { echo "bench/server: the server did not start:" >&2; cat "$work/err" >&2; exit 1; }
base=http://127.0.0.1:$port

post() { curl -sf --noproxy '*' --max-time 5 -d "$2" "$base$1"; }
post /marketing/keychain_create.php '105startid=1&token=&channel=6&ifa=&mac=bench-device' >/dev/null
login=$(post /marketing/keychain_login.php '105startid=2&token=&ifa=&mac=bench-device&username=')
token=$(sed -n 's|.*<token>\([0-9a-f]*\)</token>.*|\1|p' <<<"$login")
user=$(sed -n 's|.*<user_id>\([0-9]*\)</user_id>.*|\1|p' <<<"$login")
[[ -n $token && -n $user ]] || { echo "bench/server: login failed: $login" >&2; exit 1; }

lua() {  # $1 = body
  cat <<LUA
wrk.method = "POST"
wrk.body = "$1"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["Accept-Encoding"] = "gzip"
LUA
}

status=0
run() {  # $1 = name, $2 = path, $3 = body
  lua "$3" >"$work/$1.lua"
  out=$(timeout 60 wrk -t4 -c64 -d30s --timeout 5s --latency -s "$work/$1.lua" "$base$2")
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(awk '/Socket errors/ {s=0; for (i=3;i<=NF;i++) { gsub(",","",$i); if ($i ~ /^[0-9]+$/) s+=$i }; print s}' <<<"$out")
  non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
  printf '%-18s %10s req/s   p99 %8s   socket errors %s   non-2xx %s\n' "$1" "$rps" "$p99" "${errors:-0}" "${non2xx:-0}"
  [[ ${errors:-0} == 0 && ${non2xx:-0} == 0 ]] || status=1
}

run data_from_server /zombieHttpServer/game/data_from_server.php '105startid=3&token=&client_version=306005'
run daily_reward /zombieHttpServer/game/daily_reward.php "105startid=4&token=$token&ifa=&mac=bench-device&user_id=$user"

# A refused session would still be 200 (itoken); check one reply by hand.
check=$(post /zombieHttpServer/game/daily_reward.php "105startid=5&token=$token&ifa=&mac=bench-device&user_id=$user")
grep -q '<is_reward>' <<<"$check" || { echo "bench/server: daily_reward was refused: $check" >&2; status=1; }
exit $status
