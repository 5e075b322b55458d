-- wrk script: daily_reward_get.php, each request for a player signup.lua made and no earlier request
-- paid, so every pay is a real write. Thread N spends DIR/players-N from where the last run stopped
-- (DIR/spent-N); when a thread runs out it starts over, and done() reports how many pays were fresh.
local threads = {}
local players, spent, fresh = {}, 0, 0
local headers = {["Content-Type"] = "application/x-www-form-urlencoded", ["Accept-Encoding"] = "gzip"}

function setup(thread)
  thread:set("id", #threads + 1)
  table.insert(threads, thread)
end

local function readNumber(path)
  local f = io.open(path)
  if not f then return 0 end
  local n = f:read("*n") or 0
  f:close()
  return n
end

function init(args)
  local dir, id = args[1], wrk.thread:get("id")
  for line in io.lines(dir .. "/players-" .. id) do
    local user, token = line:match("(%d+) (%x+)")
    if user then table.insert(players, {user, token}) end
  end
  spent = readNumber(dir .. "/spent-" .. id)
  wrk.thread:set("dir", dir)
end

function request()
  spent = spent + 1
  if spent <= #players then fresh = fresh + 1 end
  wrk.thread:set("spent", spent)
  wrk.thread:set("fresh", fresh)
  local p = players[(spent - 1) % #players + 1]
  return wrk.format("POST", "/zombieHttpServer/game/daily_reward_get.php", headers,
                    "105startid=" .. spent .. "&token=" .. p[2] .. "&user_id=" .. p[1])
end

function done(summary)
  local total = 0
  for _, t in ipairs(threads) do
    total = total + (t:get("fresh") or 0)
    local f = io.open(t:get("dir") .. "/spent-" .. t:get("id"), "w")
    f:write(tostring(t:get("spent") or 0))
    f:close()
  end
  io.write(string.format("fresh pays %d of %d\n", math.min(total, summary.requests), summary.requests))
end
