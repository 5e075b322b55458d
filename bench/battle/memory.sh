#!/usr/bin/env bash
# Peak memory of a ten-minute scripted battle in the real game (headless, offline, fixed seed):
# enters the battle of scene 1 from the main menu and fires every 0.5 s across the field for 600 game seconds.
# Prints the resident size after the first minute of battle, at the end, and the peak.
#   bench/battle/memory.sh [build/release]     (target: peak under 150 MB, no growth after minute 1)
set -euo pipefail
build=${1:-build/release}
game="$build/bin/zombies"
[[ -x "$game" ]] || { echo "memory.sh: $game is missing: build the zombies target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$work/script.txt"
{
  # The news of the first visit, then the start button's scene choice, as the game suite enters.
  echo '{"until": "scene", "is": "main", "timeout": 15}'
  echo '{"until": "windows[0].class", "is": "NewsCenter", "timeout": 5}'
  echo '{"tap": "window.close"}'
  echo '{"until": "buttons[main.start].enabled", "is": true, "timeout": 5}'
  echo '{"tap": "main.start"}'
  echo '{"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 5}'
  echo '{"tap": "select.scene.1"}'
  echo '{"until": "scene", "is": "battle", "timeout": 10}'
  python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
xs = [180, 300, 420, 540, 660, 780, 860, 240, 480, 720]
ys = [230, 310, 390, 470, 270, 350, 430]
shot = 0
def tap(at):
    global shot
    print('{"at": %.1f, "tap": [%d, %d]}' % (at, xs[shot % 10], ys[shot % 7]))
    shot += 1
# A new player's tenth shot drops the first skill card; its guide holds fire until the button is
# pressed (quick shots first, before any offer box covers the field).
for i in range(13):
    tap(7.0 + 0.2 * i)
print('{"until": "windows[0].class", "is": "GameGuideCoverLayer", "timeout": 20}')
print('{"tap": "battle.airstrike"}')
at = 10.0
while at < 607.5:
    tap(at)
    if abs(at - 67.0) < 1e-6:
        print('{"at": 67.0, "dump": "%s/minute1.json"}' % work)
    at += 0.5
print('{"at": 608, "dump": "%s/end.json"}' % work)
print('{"at": 609, "quit": true}')
PY
} > "$script"
ZOMBIES_SILENT_AUDIO=1 "$game" --headless --offline --seed 9 --data-dir "$work/data" --script "$script" \
  --dump "$work/exit.json" >"$work/log.txt" 2>&1 &
pid=$!
rss() { awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0; }
hwm() { awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0; }
first="" last="" peak=0
while kill -0 "$pid" 2>/dev/null; do
  now=$(rss); high=$(hwm)
  [[ -n "$high" && "$high" -gt "$peak" ]] && peak=$high
  [[ -z "$first" && -f "$work/minute1.json" ]] && first=$now
  [[ -z "$last" && -f "$work/end.json" ]] && last=$now
  sleep 0.5
done
wait "$pid" || { echo "memory.sh: the game failed:"; tail -20 "$work/log.txt"; exit 1; }
python3 - "$work/end.json" <<PY
import json, sys
d = json.load(open(sys.argv[1]))
b = d.get("battle", {})
print("battle: %d zombies on the field at the end, spent %s, won %s, kills %s" % (
    len(b.get("zombies", [])), b.get("spent"), b.get("won"), b.get("stats", {}).get("kills")))
PY
echo "resident after the first minute: $((first / 1024)) MB"
echo "resident at the end (minute 10):  $((last / 1024)) MB"
echo "peak resident:                    $((peak / 1024)) MB"
