-- Indirection, as indirection.bas: bytes, words, floats and strings in a
-- block of memory, here a table of bytes from offset 0.
local mem = {}
for i = 0, 4096 do mem[i] = 0 end

local function word(a)
  return mem[a] | mem[a + 1] << 8 | mem[a + 2] << 16 | mem[a + 3] << 24
end

local function set_word(a, v)
  mem[a], mem[a + 1] = v & 255, v >> 8 & 255
  mem[a + 2], mem[a + 3] = v >> 16 & 255, v >> 24 & 255
end

local function set_bytes(a, text)
  for k = 1, #text do mem[a + k - 1] = text:byte(k) end
end

local function text_at(a)
  local e = a
  while mem[e] ~= 13 do e = e + 1 end
  local chars = {}
  for k = a, e - 1 do chars[#chars + 1] = string.char(mem[k]) end
  return table.concat(chars)
end

local t, s = 0, ""
for n = 1, 3000 do
  for i = 0, 1020, 4 do
    mem[i] = i & 255
    set_word(i, word(i) + 1)
    t = t + mem[i]
  end
  set_bytes(0, string.pack("<d", n))
  set_bytes(100, "abc\r")
  s = text_at(100)
end
print(t .. " " .. s)
