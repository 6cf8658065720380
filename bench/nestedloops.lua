-- Nested loops with conditionals in the inner body, as nestedloops.bas
-- (the CASE is an if-chain).
local s, k = 0, 0
for i = 1, 6000 do
  for j = 1, 1000 do
    if j & 1 ~= 0 then s = s + 1 else s = s - 1 end
    local c = j & 3
    if c == 0 then s = s + 2
    elseif c == 1 or c == 2 then s = s + 1
    else s = s - 3 end
  end
  k = 0
  repeat
    k = k + 1
    while k & 1 ~= 0 do k = k + 1 end
  until k >= 100
end
print(s .. " " .. k)
