10 REM ON ... GOTO / GOSUB / PROC: entries, ELSE parts and their errors
20 ON ERROR PRINT "error ";ERR;": ";: REPORT: PRINT: GOTO 500
30 A%=0
40 FOR I%=0 TO 4
50   ON I% GOSUB 100,200,(A%+3)*100 ELSE PRINT "e";
60 NEXT
70 PRINT
80 REM the return point of GOSUB is the end of the statement, not its ELSE part
90 ON 2 GOSUB 100,200 ELSE PRINT "else after return": PRINT "/";
95 PRINT: GOTO 400
100 PRINT "a";: RETURN
200 PRINT "b";: RETURN
300 PRINT "c";: RETURN
400 REM a comma inside brackets does not separate entries
410 B%=1: ON 2 GOTO 430,FNpick(B%,460) ELSE PRINT "no"
420 PRINT "not here"
430 PRINT "not here either"
460 PRINT "computed entry"
470 ON 2 PROCshow(1),PROCshow(2),PROCshow(3): PRINT "back from PROC"
480 ON 4 PROCshow(1),PROCshow(2) ELSE PRINT "PROC else"
490 C%=0
500 C%=C%+1
510 ON C% GOTO 520,530,540,550,560,570,580 ELSE PRINT "done": END
520 ON 3 GOTO 10,20
530 ON 0 GOTO 10 ELSE 30
540 ON 3 GOTO 10,20 ELSE 30
550 ON -1 GOSUB 100 ELSE PRINT "minus one takes the ELSE": GOTO 500
560 ON 1 GOTO 5
570 ON 1 PRINT
580 ON 2 GOTO 10 20
600 DEF FNpick(a%,b%)=b%
610 DEF PROCshow(n%): PRINT "PROC ";n%: ENDPROC
