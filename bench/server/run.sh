#!/usr/bin/env bash
# Load test of the game server on loopback, every set-up side by side in one run:
#   sqlite-bare   one zombies-server on SQLite, clients connect to it directly
#   sqlite-front  one process on SQLite behind the nginx front (scripts/server-front)
#   pg-front-1    one process on PostgreSQL behind the front
#   pg-front-4    four processes on one PostgreSQL database behind the front
# Every server runs with its defaults. For each set-up, ROUNDS rounds (default 3) of wrk (4 threads, 64
# connections, DURATION, default 10s) against a static file (announce.xml), a paying script
# (daily_reward_get.php, each pay for a player not paid before: pay.lua over the players signup.lua made
# during SIGNUP, default 60s) and login (keychain_login.php over 200 devices, a session write each), in
# turn; prints each run, then per kind the mean requests/s, its ratio to the static file's and the worst
# p99, and the machine's load (uptime) before and after. Then, for sqlite-bare and
# sqlite-front, a well-behaved client (wrk, 4 connections) measured while bench_server_hold keeps 500
# slow-header and 500 idle connections open (HOLD=0 leaves this out).
# The PostgreSQL cluster is a private one (scripts/postgres) with its durable default settings.
# Usage: [SETUPS="sqlite-bare pg-front-1"] bench/server/run.sh [BUILD_DIR]   (default build/release).
# Not run by CI.
# Fails when wrk sees an error or a non-2xx reply in the load runs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
server=$build/bin/zombies-server
hold=$build/bin/bench_server_hold
duration=${DURATION:-10s}
rounds=${ROUNDS:-3}
signup=${SIGNUP:-60s}
setups=${SETUPS:-sqlite-bare sqlite-front pg-front-1 pg-front-4}
for exe in "$server" "$hold"; do
  [[ -x $exe ]] || { echo "bench/server: no $exe; build zombies-server and bench_server_hold first" >&2; exit 1; }
done
command -v wrk >/dev/null || { echo "bench/server: wrk is missing (scripts/install-deps installs it)" >&2; exit 1; }
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

work=$(mktemp -d "${TMPDIR:-/tmp}/zombies-bench-XXXXXX")
chmod 755 "$work"
pid=""
stop_setup() {
  if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  pid=""
}
cleanup() {
  stop_setup
  "$root/scripts/postgres" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# The sample content with the public limits off: the benchmark is one address and few players.
mkdir -p "$work/content"
cp -r "$root/server/content/." "$work/content/"
sed -i '0,/{/s//{\n  "limits": {"accounts_per_device_hour": 0, "accounts_per_address_hour": 0, "requests_per_account_minute": 0},/' \
  "$work/content/server.json"

pg_url=$("$root/scripts/postgres" start "$work/pg")
pg_base=${pg_url%/postgres}
databases=0

# start_setup NAME: starts the set-up and sets $base.
start_setup() {
  local name=$1 out="$work/$1.out" db_args=()
  rm -f "$out"
  case $name in
    sqlite-*) db_args=(--data "$work/$name-data") ;;
    pg-*)
      databases=$((databases + 1))
      psql -q "$pg_url" -c "CREATE DATABASE bench$databases" >/dev/null
      db_args=(--db "$pg_base/bench$databases")
      ;;
  esac
  if [[ $name == sqlite-bare ]]; then
    "$server" --port 0 --content "$work/content" --quiet "${db_args[@]}" >"$out" 2>"$work/$name.err" &
  else
    local processes=1
    [[ $name == pg-front-4 ]] && processes=4
    "$root/scripts/server-front" --server "$server" --listen 127.0.0.1:0 --processes $processes \
      --dir "$work/$name-front" -- --content "$work/content" --quiet "${db_args[@]}" >"$out" 2>"$work/$name.err" &
  fi
  pid=$!
  local port=""
  for _ in $(seq 100); do
    port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$out" 2>/dev/null || true)
    [[ -n $port ]] && break
    sleep 0.1
  done
  [[ -n $port ]] || { echo "bench/server: $name did not start:" >&2; cat "$work/$name.err" >&2; exit 1; }
  base=http://127.0.0.1:$port
}

post() {
  curl -sf --noproxy '*' --max-time 10 --retry 3 --retry-all-errors -d "$2" "$base$1" ||
    { echo "bench/server: $1 failed on $base" >&2; exit 1; }
}

# Creates the 200 devices login.lua logs in, then signs up fresh players for pay.lua for SIGNUP.
players() {
  for i in $(seq 200); do
    post /marketing/keychain_create.php "105startid=1&token=&channel=6&ifa=&mac=bench-$i" >/dev/null
  done
  rm -rf "$work/pay" && mkdir -p "$work/pay"
  wrk -t4 -c64 -d"$signup" -s "$here/signup.lua" "$base/" -- "$work/pay" >/dev/null
  echo "$1 signed up $(cat "$work"/pay/players-* | wc -l) fresh players in $signup"
}

status=0
# summarise NAME: the mean requests/s of each kind over the rounds, its ratio to the static file's
# (measured in the same rounds, in turn, so the machine's load weighs on both alike) and the worst p99.
summarise() {
  awk -F'|' -v name="$1" '
    function ms(t) { if (t ~ /us$/) return t / 1000; if (t ~ /ms$/) return t + 0; if (t ~ /s$/) return t * 1000; return t }
    { sum[$1] += $2; n[$1]++; p = ms($3); if (p > worst[$1]) worst[$1] = p; if (!($1 in order)) { order[$1] = ++k; kinds[k] = $1 } }
    END {
      static = sum[kinds[1]] / n[kinds[1]]
      for (i = 1; i <= k; i++) {
        w = kinds[i]; r = sum[w] / n[w]
        printf "%-13s %-22s mean %10.0f req/s   %.2fx static   worst p99 %.1f ms\n", name, w, r, r / static, worst[w]
      }
    }' "$work/$1.figures"
}
# measure NAME WHAT WRK-ARGS...: one wrk run, one line of the table.
measure() {
  local name=$1 what=$2 out rps p99 errors non2xx
  shift 2
  out=$(wrk --timeout 5s --latency "$@")
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(awk '/Socket errors/ {s=0; for (i=3;i<=NF;i++) { gsub(",","",$i); if ($i ~ /^[0-9]+$/) s+=$i }; print s}' <<<"$out")
  non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
  fresh=$(sed -n "s/^fresh pays //p" <<<"$out")
  echo "$what|$rps|$p99" >>"$work/$name.figures"
  printf '%-13s %-22s %10s req/s   p99 %9s   errors %s   non-2xx %s%s\n' "$name" "$what" "$rps" "$p99" \
    "${errors:-0}" "${non2xx:-0}" "${fresh:+  fresh $fresh}"
  [[ ${errors:-0} == 0 && ${non2xx:-0} == 0 ]] || status=1
}

echo "== load: wrk -t4 -c64 -d$duration, $rounds rounds of static, pay and login in turn; $(uptime)"
for setup in $setups; do
  start_setup $setup
  players $setup
  : >"$work/$setup.figures"
  for round in $(seq "$rounds"); do
    measure $setup "static announce.xml" -t4 -c64 -d"$duration" -H "Accept-Encoding: gzip" "$base/zombieHttpServer/file/announce.xml"
    measure $setup "pay daily_reward_get" -t4 -c64 -d"$duration" -s "$here/pay.lua" "$base/" -- "$work/pay"
    measure $setup "login keychain_login" -t4 -c64 -d"$duration" -s "$here/login.lua" "$base/" -- 200
  done
  # A refused session is still a 200 (itoken); check one reply by hand.
  read -r user token < <(head -n 1 "$work/pay/players-1")
  check=$(post /zombieHttpServer/game/daily_reward_get.php "105startid=5&token=$token&user_id=$user")
  grep -q '<ret>' <<<"$check" || { echo "bench/server: daily_reward_get was refused: $check" >&2; status=1; }
  summarise $setup
  stop_setup
done
echo "   $(uptime)"

load_status=$status
[[ ${HOLD:-1} == 1 ]] || exit $load_status
echo "== a well-behaved client (wrk -t1 -c4 -d15s ping) beside 500 slow-header and 500 idle connections"
for setup in sqlite-bare sqlite-front; do
  start_setup $setup
  port=${base##*:}
  "$hold" "$port" 500 500 22 >"$work/hold.out" &
  holder=$!
  sleep 5
  cat >"$work/ping.lua" <<'LUA'
wrk.method = "POST"
wrk.body = "105startid=1&token="
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
LUA
  measure $setup "ping beside 1,000" -t1 -c4 -d15s -s "$work/ping.lua" "$base/zombieHttpServer/game/ping.php" || true
  wait $holder || true
  echo "              $(cat "$work/hold.out")"
  stop_setup
done
exit $load_status
