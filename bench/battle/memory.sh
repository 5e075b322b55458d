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
  echo '{"until": "scene", "is": "main", "timeout": 15}'
  # The news of the first visit opens 1 s after the menu; the start button opens the scene choice.
  echo '{"at": 6, "tap": "window.close"}'
  echo '{"at": 6.5, "tap": "main.start"}'
  echo '{"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 5}'
  echo '{"tap": "select.scene.1"}'
  echo '{"until": "scene", "is": "battle", "timeout": 10}'
  python3 - <<'PY'
xs = [180, 300, 420, 540, 660, 780, 860, 240, 480, 720]
ys = [230, 310, 390, 470, 270, 350, 430]
for i in range(1200):
    print('{"at": %.1f, "tap": [%d, %d]}' % (7 + 0.5 * i, xs[i % 10], ys[i % 7]))
PY
} > "$script"
python3 - "$script" "$work" <<'PY'
import sys
path, work = sys.argv[1], sys.argv[2]
lines = open(path).read().splitlines()
out = []
for line in lines:
    out.append(line)
    if '"at": 14.0,' in line:
        # The tenth shot of a new player drops the first skill card; its guide holds fire until
        # the button is pressed.
        out.append('{"until": "windows[0].class", "is": "GameGuideCoverLayer", "timeout": 20}')
        out.append('{"tap": "battle.airstrike"}')
    if '"at": 67.0,' in line:
        out.append('{"at": 67.0, "dump": "%s/minute1.json"}' % work)
out.append('{"at": 608, "dump": "%s/end.json"}' % work)
out.append('{"at": 609, "quit": true}')
open(path, 'w').write("\n".join(out) + "\n")
PY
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
