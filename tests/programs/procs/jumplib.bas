10 REM a library for libcalls: line numbers inside it name its own lines
20 DEF PROClib(n%)
30 IF n%>0 THEN GOTO 50
40 PRINT "zero": ENDPROC
50 GOSUB 70: PRINT "lib "; n%; " "; FNlib(n%): ENDPROC
70 PRINT "sub ";: RETURN
80 DEF FNlib(k%)=k%*2
