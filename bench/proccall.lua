-- Calls of a procedure with one parameter and a local, as proccall.bas.
local s = 0
local function add(n)
  local t = n + 1
  s = s + t
end
for i = 1, 2000000 do
  add(i & 7)
end
print(s)
