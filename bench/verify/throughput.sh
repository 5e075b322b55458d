#!/usr/bin/env bash
# Verifier throughput on PostgreSQL: the real game plays a one-minute battle and keeps its record;
# the reference server on a private PostgreSQL cluster (scripts/postgres) takes COUNT reports
# carrying it (default 48) from one player; then 1 and then 4 zombies-verify processes work the
# queue until it is empty, each pass on a fresh copy of the reports. Prints records judged per
# second for each pass and the processor seconds per battle-minute.
# Usage: [COUNT=48] bench/verify/throughput.sh [BUILD_DIR]   (default build/release). Not run by CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
count=${COUNT:-48}
for exe in zombies zombies-server zombies-verify; do
  [[ -x $build/bin/$exe ]] || { echo "bench/verify: no $build/bin/$exe; build it first" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/zombies-verify-bench-XXXXXX")
chmod 755 "$work"
server_pid=""
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  "$root/scripts/postgres" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# One minute of taps across the field, left through the exit question.
python3 - "$work/battle.txt" <<'PY'
import sys
xs = [180, 300, 420, 540, 660, 780, 860, 240, 480, 720]
ys = [230, 310, 390, 470, 270, 350, 430]
steps = ['{"until": "windows[0].class", "is": "NewsCenter", "timeout": 10}', '{"tap": "window.close"}',
         '{"until": "buttons[main.start].enabled", "is": true, "timeout": 5}', '{"tap": "main.start"}',
         '{"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 5}', '{"tap": "select.scene.1"}',
         '{"until": "scene", "is": "battle", "timeout": 5}']
for i in range(240):
    steps += ['{"wait": 0.25}', '{"tap": [%d, %d]}' % (xs[i % 10], ys[(i * 3) % 7])]
steps += ['{"key": "back"}', '{"wait": 0.5}', '{"tap": "box.ok"}', '{"wait": 1}', '{"quit": true}']
open(sys.argv[1], "w").write("\n".join(steps) + "\n")
PY
"$build/bin/zombies" --headless --offline --seed 3 --data-dir "$work/game" --script "$work/battle.txt" \
  --log-level error
mkdir -p "$work/pg"
address=$("$root/scripts/postgres" start --fast "$work/pg")

pass() {  # pass VERIFIERS
  local verifiers=$1 port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  # Each pass sends reports of its own (ids by pass); the earlier pass's are judged already.
  "$build/bin/zombies-server" --port "$port" --db "$address" --quiet \
    >"$work/server-$verifiers.log" 2>&1 &
  server_pid=$!
  python3 - "$port" "$work/game/battle-record.json" "$count" "$verifiers" <<'PY'
import base64, sys, time, urllib.parse, urllib.request, zlib, json
port, record_path, count, tag = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]
for _ in range(100):
    try:
        urllib.request.urlopen("http://127.0.0.1:%d/zombieHttpServer/file/announce.xml" % port, timeout=1)
        break
    except Exception:
        time.sleep(0.1)
def post(path, params, token=""):
    body = "105startid=1&token=" + urllib.parse.quote(token, safe="-_.~") + "".join(
        "&%s=%s" % (urllib.parse.quote(k, safe="-_.~"), urllib.parse.quote(v, safe="-_.~")) for k, v in params.items())
    return urllib.request.urlopen(urllib.request.Request("http://127.0.0.1:%d%s" % (port, path), body.encode()),
                                  timeout=10).read().decode()
def element(xml, name):
    start = xml.index("<%s>" % name) + len(name) + 2
    return xml[start:xml.index("</%s>" % name, start)]
mac = "02:00:00:00:%02x:%02x" % (int(tag), int(time.time()) % 256)
post("/marketing/keychain_create.php", {"channel": "6", "ifa": "", "mac": mac})
login = post("/marketing/keychain_login.php", {"ifa": "", "mac": mac, "username": ""})
user, token = element(login, "user_id"), element(login, "token")
text = open(record_path, "rb").read()
record = json.loads(text)
packed = base64.urlsafe_b64encode(zlib.compress(text, 9)).decode()
for i in range(count):
    reply = post("/zombieHttpServer/game/battle_report.php", {
        "user_id": user, "report_id": "%02d%030d" % (int(tag), i), "scene": "1", "level": "1", "shots": "1",
        "spent": str(record["outcome"]["spent"]), "won_drops": str(record["outcome"]["won"]), "won_level": "0",
        "won_gift": "0", "won_minigame": "0", "seconds": "60", "ended_at": "1", "build": record["build"],
        "record": packed}, token)
    assert element(reply, "ret") == "0", reply
PY
  local start end
  start=$(date +%s.%N)
  local pids=()
  for ((v = 1; v <= verifiers; ++v)); do
    "$build/bin/zombies-verify" --db "$address" --until-empty --name "v$verifiers-$v" >"$work/verify-$verifiers-$v.log" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  end=$(date +%s.%N)
  kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""
  python3 - "$start" "$end" "$verifiers" "$work" <<'PY'
import glob, json, sys
start, end, verifiers, work = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
judged = sum(json.loads(open(f).read().strip().splitlines()[-1])["judged"]
             for f in glob.glob("%s/verify-%d-*.log" % (work, verifiers)))
print("verify: %d process(es): %d records in %.1f s: %.2f records/s" % (verifiers, judged, end - start,
                                                                         judged / (end - start)))
PY
}
uptime
pass 1
pass 4
uptime
