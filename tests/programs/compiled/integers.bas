10 REM Compiled expressions read as integers, run many times so that their
20 REM compiled form runs: array subscripts and integer arguments, a float
30 REM result through TOINT, DIV and MOD by constants, and the passes where
40 REM the steps must leave the work to the evaluator (errors, limits).
50 ON ERROR PRINT "ERR ";ERR;" ";REPORT$;" at ";ERL;" pass ";k%:GOTO 70
60 DIM a%(9), f(3), m%(2,3), s$(4): S$="abcdefghij": FOR i%=0 TO 9: a%(i%)=i%*i%: NEXT
70 e%+=1: IF e%>14 THEN END
80 ON e% GOTO 100,200,300,400,500,600,700,800,900,1000,1100,1200,1300,1400
90 END
100 FOR k%=1 TO 12: PRINT a%(1+k% MOD 9);" ";LEFT$(S$,1+k% MOD 5);" ";MID$(S$,k% DIV 2+1,k% MOD 3+1);"|";RIGHT$(S$,(k%*7) MOD 4): NEXT
110 GOTO 70
200 FOR k%=-5 TO 5: PRINT k% MOD 3;" ";k% DIV 3;" ";k% MOD -3;" ";k% DIV -3;" ";(k%-2147483643) MOD 1;" ";(k%+2147483642) DIV 2147483647: NEXT
210 GOTO 70
300 FOR k%=-3 TO 3: x%=k%*715827882: PRINT x% MOD 65537;" ";x% DIV 7;" ";(x%+0) MOD -2147483648;" ";(x%+0) DIV -2147483648: NEXT
310 GOTO 70
400 REM the subscript runs off the end on the tenth pass
410 FOR k%=1 TO 12: PRINT a%(k%*1+0);: NEXT
420 GOTO 70
500 REM a float subscript through TOINT, then out of TOINT's range
510 FOR k%=1 TO 6: PRINT a%(k%/2+0.5);" ";: NEXT: PRINT
515 g=1E9: FOR k%=1 TO 4: PRINT LEFT$(S$,g*k%+0): NEXT
520 GOTO 70
600 FOR k%=1 TO 8: PRINT f(k% MOD 4);m%(k% MOD 3,(k%+1) MOD 4);" ";: m%(k% MOD 3,k% MOD 4)=k%: NEXT: PRINT
610 GOTO 70
700 REM a variable divisor becomes zero on the fourth pass
710 d%=3: FOR k%=1 TO 6: PRINT LEFT$(S$,12 DIV d%+1);" ";: d%-=1: NEXT
720 GOTO 70
800 REM -2147483648 DIV -1 and MOD -1 through a variable, then constants
810 FOR k%=1 TO 3: x%=-2147483647-k% DIV 3: PRINT x% MOD -1;" ";: NEXT: PRINT
820 FOR k%=1 TO 3: x%=-2147483647-k% DIV 3: PRINT x% DIV -1;" ";: NEXT: PRINT
830 GOTO 70
900 REM a negative count and a subscript below zero on later passes
910 FOR k%=3 TO -3 STEP -1: PRINT STRING$(k%+1-1,"ab");"|";LEFT$(S$,k%*2+0);"|";a%(k%*2+0): NEXT
920 GOTO 70
1000 REM DIV and MOD by a float constant (TOINT when compiled), zero on the way
1010 FOR k%=1 TO 4: PRINT (k%+10) MOD 2.5;" ";(k%+10) DIV 3.9;" ";CHR$(64+k% MOD 1.5);: NEXT: PRINT
1020 FOR k%=1 TO 3: PRINT (k%+10) MOD 0.5: NEXT
1030 GOTO 70
1100 REM the count is a string on the third pass: the evaluator's error
1110 FOR k%=1 TO 4: IF k%=3 THEN S%=0: PRINT LEFT$(S$,"x"): NEXT ELSE PRINT LEFT$(S$,k%+k%*2): NEXT
1120 GOTO 70
1200 REM a string element stored by a compiled subscript and count, as a loop of churn does
1210 s%=1: FOR k%=0 TO 40: s%=(s%*75+74) MOD 65537: s$(1+k% MOD 4)=LEFT$(S$,1+s% MOD 10): NEXT
1220 FOR k%=1 TO 4: PRINT s$(k%);" ";: NEXT: PRINT
1230 GOTO 70
1300 REM plain integers in hand: alone, two with one operator, an overflow that the evaluator takes
1310 FOR k%=0 TO 3: PRINT a%(k%);a%(k%+1);a%(k% AND 2);" ";LEFT$(S$,k%);"|";MID$(S$,k%,2);"|";m%(k% MOD 3,k%);: NEXT: PRINT
1320 b%=2147483646: FOR k%=0 TO 2: PRINT LEFT$(S$,b%+k%);: NEXT: PRINT
1330 GOTO 70
1400 FOR k%=7 TO 11: PRINT a%(k%);: NEXT
1410 GOTO 70
