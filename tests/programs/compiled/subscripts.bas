10 REM Compiled subscripts, read as integers: a float result through TOINT,
20 REM its error on a later pass (out of range, then not a number), and the
30 REM passes where a step gives up and the evaluator gives the result.
40 ON ERROR PRINT "ERR ";ERR;" ";REPORT$;" at ";ERL;" pass ";k%:GOTO 60
50 DIM a%(9): FOR i%=0 TO 9: a%(i%)=i%*i%: NEXT: h=1E10: g=0.5
60 e%+=1: IF e%>5 THEN END
70 ON e% GOTO 100,200,300,400,500
80 END
100 FOR k%=1 TO 8: PRINT a%(g*k%+1);" ";a%(-g*k%+5);" ";a%(k%/3+0.9): NEXT
110 GOTO 60
200 FOR k%=1 TO 6: PRINT a%(h*(k%>3)*(-1)+k%): NEXT
210 GOTO 60
300 FOR k%=1 TO 6: PRINT a%(-h*(k%>4)*(-1)+k%): NEXT
310 GOTO 60
400 FOR k%=1 TO 6: PRINT a%((k%+2147483644)-2147483643);" ";a%(k%*536870912 DIV 536870912+1): NEXT
410 GOTO 60
500 FOR k%=3 TO -3 STEP -1: PRINT a%(k%*k%-k%*k%+k%+3);" ";a%(9 DIV (k%+4)+0): NEXT
510 GOTO 60
