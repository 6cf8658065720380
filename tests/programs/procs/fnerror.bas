10 REM ON ERROR LOCAL inside an FN resumes inside the same call, with the
20 REM call's operator stack emptied
30 PRINT FNsafe(0); " "; FNsafe(4)
40 PRINT 1 + 2 * FNsafe(0) * 3
50 PRINT FNtwice(0)
60 REM a handler outside every FN call, met by an error inside one: each
70 REM trap must resume at the program's level, 100000 times over
80 ON ERROR LOCAL N%=N%+1: IF N%<100000 THEN 90 ELSE PRINT N%: GOTO 120
90 X = 5 + FNbad
100 PRINT "never"
120 REM the saved parameters come back when the handler cuts the stack
130 ON ERROR LOCAL PRINT "caught "; p; " "; q: END
140 p=1: q=2: X = FNpar(10, 20)
1000 DEF FNsafe(d): LOCAL r
1010 ON ERROR LOCAL =-1
1020 r = 8 / d
1030 =r
1040 DEF FNtwice(d): LOCAL n%
1050 ON ERROR LOCAL n%=n%+1: IF n%<3 THEN 1060 ELSE =n%
1060 =10 + 5 * (1 / d)
1070 DEF FNbad = 1/0
1080 DEF FNpar(p, q) = p / 0
