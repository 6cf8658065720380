REM A product whose result would have 60001 x 60001 elements: the count
REM passes 32 bits and is refused as memory, never wrapped to a small block
DIM M%(60000,0), N%(0,60000), R%(1)
M%()=1: N%()=1
PRINT "dimmed"
R%()=M%().N%()
PRINT "not reached"
