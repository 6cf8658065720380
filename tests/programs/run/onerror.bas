10 n%=0
20 ON ERROR n%+=1: PRINT "trap ";n%: IF n%<3 THEN GOTO 50 ELSE END
30 PRINT "start"
40 FOR i%=1 TO 10: PROCdeep(5)
50 A%=1/0
60 PRINT "not reached"
70 DEF PROCdeep(d%): IF d%>0 THEN PROCdeep(d%-1) ELSE A%=1/0
80 ENDPROC
