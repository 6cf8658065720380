REM A loop statement in a PROC whose loop lies outside it unwinds the PROC:
REM its LOCAL and parameter values are put back and the caller's loop goes
REM on.  (Once the loop ends, running would go on inside the PROC, so each
REM loop here ends at a closing statement of its own.)
x = 1 : y = 2 : n% = 0
WHILE n% < 3
  n% += 1
  IF n% < 3 THEN PROCwhile(n% * 10) : PRINT "never here"
ENDWHILE
PRINT "x="; x; " y="; y; " n%="; n%
FOR i% = 1 TO 3
  IF i% < 3 THEN PROCnext
NEXT
PRINT "x="; x; " i%="; i%
n% = 0
REPEAT
  n% += 1
  IF n% < 3 THEN PROCuntil
UNTIL n% = 3
PRINT "x="; x; " n%="; n%
END
DEF PROCwhile(y)
LOCAL x
x = 99
PRINT "in PROC: x="; x; " y="; y
ENDWHILE
DEF PROCnext
LOCAL x
x = 5
PRINT "next "; x
NEXT
DEF PROCuntil
LOCAL x
x = 6
PRINT "until "; x
UNTIL n% = 3
