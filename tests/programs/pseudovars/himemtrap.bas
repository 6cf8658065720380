REM ON ERROR and ON ERROR LOCAL handlers set before HIMEM moves keep
REM trapping on the new stack, however often they trap
H%=HIMEM: N%=0
ON ERROR N%+=1: IF N%<1000 GOTO 10 ELSE PRINT "global: ";N%;" ";REPORT$;" ";H%-HIMEM: GOTO 20
HIMEM=H%-4096
10 PRINT 1/0
20 ON ERROR LOCAL PRINT "local: ";REPORT$;" ";H%-HIMEM: GOTO 30
HIMEM=H%-8192
PRINT 2 DIV 0
30 ON ERROR LOCAL N%+=1: IF N%<2000 GOTO 40 ELSE PRINT "local again: ";N%;" ";REPORT$: GOTO 50
HIMEM=H%
40 ERROR 100, "own"
50 HIMEM=H%-4096: PRINT "still movable: ";H%-HIMEM
HIMEM=H%: PRINT "back: ";H%-HIMEM
