-- String churn, as churn.bas: 1.2 million reassignments of strings of 1
-- to 60 characters spread over n live strings (the first argument, else
-- 300000).
local n = tonumber(arg[1]) or 300000
local a = {}
for i = 0, n do a[i] = "" end
local source, s = string.rep("x", 60), 1
for k = 0, 1199999 do
  s = (s * 75 + 74) % 65537
  a[1 + k % n] = source:sub(1, 1 + s % 60)
end
local t = 0
for i = 1, n do t = t + #a[i] end
print(n .. " " .. t)
