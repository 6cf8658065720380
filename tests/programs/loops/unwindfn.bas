REM A loop statement inside an FN whose loop is outside it ends the FN call
REM in the interpreter as well as on the BASIC stack: pass after pass, with
REM no growth and no crash.
n% = 0
WHILE n% < 100000
  n% += 1
  IF n% < 100000 THEN X = 1 + FNwhile(n%)
ENDWHILE
PRINT n%
FOR i% = 1 TO 10000
  IF i% < 10000 THEN PRINT FNnext;
NEXT
PRINT i%
n% = 0
REPEAT
  n% += 1
  IF n% < 10000 THEN X = FNuntil(FNuntil(1))
UNTIL n% = 10000
PRINT n%
END
DEF FNwhile(a%)
LOCAL b%
ENDWHILE
= 1
DEF FNnext
NEXT
= 1
DEF FNuntil(a)
UNTIL n% = 10000
= 1
