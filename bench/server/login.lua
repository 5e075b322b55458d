-- wrk script: keychain_login.php rotating over the devices run.sh created (mac=bench-1 .. bench-N,
-- N the script's argument); every login writes a session.
local count, n = 200, 0
local headers = {["Content-Type"] = "application/x-www-form-urlencoded", ["Accept-Encoding"] = "gzip"}

function init(args)
  count = tonumber(args[1]) or count
end

function request()
  n = n + 1
  return wrk.format("POST", "/marketing/keychain_login.php", headers,
                    "105startid=" .. n .. "&token=&ifa=&mac=bench-" .. (n % count + 1) .. "&username=")
end
