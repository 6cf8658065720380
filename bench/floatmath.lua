-- Floating-point arithmetic on local floats, as floatmath.bas.
local x, y = 0.0, 1.0000001
for i = 1, 5000000 do
  x = x * 0.5 + y / 3 - i * 1E-9
end
print(string.format("%.9g", x))
