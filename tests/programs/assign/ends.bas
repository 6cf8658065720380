1 REM Numeric variable assignments and where they end: a ':' stepped over
2 REM by the assignment itself, two in a row, one before the end of the
3 REM line, an ELSE, and errors found after the value, which leave the
4 REM variable as it was and are reported on the assignment's line.
10 ON ERROR PRINT "error ";ERR;" at ";ERL;": ";A%;" ";b%;" ";x: GOTO 1000
20 A%=1: b%=2: x=3: @%=&90A: PRINT A%;b%;x
30 A%+=1::b%-=1:: x=x/2: PRINT A%;b%;x
40 A%=7:
50 b%+=A%: REM
60 IF A%=7 THEN A%=8: b%=9 ELSE A%=0: b%=0
70 IF A%=0 THEN A%=1 ELSE A%-=1: x=-x
80 PRINT A%;b%;x
90 @%=10: PRINT 1.5: @%="G10.3": PRINT PI: @%=&90A
100 A%=2147483647: A%+=1: PRINT A%: A%-=1: PRINT A%
110 A% MOD=5: b% DIV=2: PRINT A%;b%
120 FOR I%=1 TO 3: A%+=I%: b%=b%+I%: x=x+I%: NEXT: PRINT A%;b%;x
130 T%=1000
140 T%=T%+1
145 IF T%>1007 THEN PRINT "done": END
150 ON T%-1000 GOTO 200,210,220,230,240,250,260
160 END
200 A%="text": PRINT "not here"
210 b%=1 2: PRINT "not here"
220 x=3 x: PRINT "not here"
230 A%+=" ": PRINT "not here"
240 b%-=1E10: PRINT "not here"
250 x=SQR(-1): PRINT "not here"
260 @%="text" "more": PRINT "not here"
1000 IF T%<1000 THEN END
1010 GOTO 140
