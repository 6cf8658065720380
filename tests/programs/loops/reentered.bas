REM A FOR loop left by GOTO and entered again stacks a second frame: the
REM older one is still there for a later NEXT.
10 N%=0
20 FOR I%=1 TO 2
30   N%+=1: IF N%=1 THEN GOTO 20
40 NEXT: PRINT N%;" ";I%
50 NEXT: PRINT "older frame: ";I%
