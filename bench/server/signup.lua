-- wrk script: signs up fresh players as fast as the server lets it. Each thread creates accounts for
-- devices of its own, logs each in by the name the create answered (replies of one thread come back in
-- any order, so the name is the only sure link; a login by name from other identifiers still logs in)
-- and appends "user_id token" to DIR/players-THREAD (DIR is the script's argument) for pay.lua.
local threads, dir, id, out = {}, nil, nil, nil
local made, pending = 0, {}

local headers = {["Content-Type"] = "application/x-www-form-urlencoded"}

function setup(thread)
  thread:set("id", #threads + 1)
  table.insert(threads, thread)
end

function init(args)
  dir = args[1]
  id = wrk.thread:get("id")
  out = io.open(dir .. "/players-" .. id, "w")
end

function request()
  local name = table.remove(pending)
  if name then
    return wrk.format("POST", "/marketing/keychain_login.php", headers,
                      "105startid=2&token=&ifa=&mac=&username=" .. name)
  end
  made = made + 1
  return wrk.format("POST", "/marketing/keychain_create.php", headers,
                    "105startid=1&token=&channel=6&ifa=&mac=fresh-" .. id .. "-" .. made)
end

function response(status, _, body)
  local token = body:match("<token>(%x+)</token>")
  if token then
    out:write(body:match("<user_id>(%d+)</user_id>") .. " " .. token .. "\n")
    out:flush()
    return
  end
  local name = body:match("<username>(%w+)</username>")
  if name then table.insert(pending, name) end
end
