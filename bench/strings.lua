-- String building: appending and joining, as strings.bas.
local a, b
for n = 1, 20000 do
  a = ""
  for i = 1, 300 do
    a = a .. "ab"
  end
  b = a .. "cd" .. a
end
print(#b)
