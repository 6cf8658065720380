REM Loops of integer variables with steps other than 1: up and down, named
REM and unnamed NEXT, a loop that runs once, and a NEXT naming an outer
REM loop.
FOR i% = 0 TO 20 STEP 4 : PRINT i%; : NEXT : PRINT " after "; i%
FOR i% = 10 TO 1 STEP -3 : PRINT i%; : NEXT i% : PRINT " after "; i%
FOR i% = 5 TO 5 STEP 7 : PRINT i%; : NEXT : PRINT " after "; i%
n% = 0
FOR i% = 1 TO 3
  FOR j% = 10 TO 30 STEP 10
    n% += i% * j%
  NEXT i%
PRINT n%; " "; i%; " "; j%
FOR k% = 3 TO 0 STEP -1 : PRINT k%; : NEXT k% : PRINT
