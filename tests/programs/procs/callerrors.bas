10 REM errors of calls and parameter lists; each case runs twice, since a
20 REM call whose check failed stays unresolved and is checked again
30 ON ERROR REPORT: PRINT: GOTO 60
40 C%=0
60 C%=C%+1: IF C%>30 THEN END
70 ON (C%+1) DIV 2 GOTO 100,110,120,130,140,150,160,180,190,200,210,220,230,240,250
100 PRINT FNtwo(1,2,3)
110 PRINT FNtwo(1)
120 PRINT FNtwo(1,)
130 PRINT FNtwo
140 PRINT FNnone(1)
150 PRINT FNone("x")
160 PRINT FNstr(1)
180 PROCnone(1)
190 PROCtwo
200 PRINT FNproc
210 FNtwo(1,2)
220 PRINT FNmissing
230 PROCmissing
240 PRINT FNfl("x")
250 PRINT FNtwo(1,"x")
1000 DEF FNtwo(a,b)=a+b
1010 DEF FNnone=0
1020 DEF FNone(n%)=n%
1030 DEF FNstr(s$)=s$
1050 DEF PROCnone: ENDPROC
1060 DEF PROCtwo(a,b): ENDPROC
1070 DEF PROCproc: ENDPROC
1080 DEF FNproc=PROCproc
1090 DEF FNfl(n)=n
