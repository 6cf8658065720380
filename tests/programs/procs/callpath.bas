10 REM Values of every kind beneath an FN call in an expression, the TRACE
20 REM options one at a time over PROC and FN calls and returns, and the
30 REM returns of each result type from inside loops and nested calls
40 a$="abc": b$="de"
50 REM strings beneath numbers and restart points: the call changes them
60 PRINT a$+STR$(1.5*FNc(2))+a$
70 PRINT b$+a$+STR$(FNc(1)+2.5+FNc(3))+a$
80 PRINT LEFT$(a$+b$,FNi(3))+RIGHT$(a$,FNi(1))
90 PRINT 1.25+FNf(2)*FNi(2), 7+FNi(FNi(FNi(1)))
100 a$="abc": PRINT FNs(a$)+a$+FNs(a$)
110 REM each TRACE option alone
120 TRACE PROC: PROCp(1): X=FNi(2): Y$=FNs("q"): TRACE OFF: PRINT
130 TRACE GOTO: PROCp(1): X=FNi(2): Y$=FNs("q"): TRACE OFF: PRINT
140 TRACE ON: PROCp(1): X=FNi(2): Y$=FNs("q"): TRACE OFF: PRINT
150 PRINT X;" ";Y$
160 REM returns from inside loops, a PROC and a GOSUB
170 PRINT FNloop(3);" ";FNrep(2);" ";FNviaproc(4);" ";FNsub(5)
180 PRINT FNfloat(3);" ";FNstr(2)
185 PRINT FNplain(1);FNplain(2);FNplain(3);FNplain(4);FNplain(5);FNplain(6);FNplain(7);FNplain(8);FNplain(9);FNplain(10);FNplain(11);FNplain(12)
190 END
200 DEF FNc(n%) a$="changed": =n%*2
210 DEF FNi(n%) LOCAL t%: t%=n%+1: =t%
220 DEF FNf(x) =x/4
230 DEF FNs(t$) a$=t$+"!": =t$+"-"
240 DEF PROCp(n%) LOCAL a: a=n%: ENDPROC
250 DEF FNloop(n%) LOCAL k%: FOR k%=1 TO 10: IF k%=n% THEN =k%*100
260 NEXT: =0
270 DEF FNrep(n%) REPEAT: n%+=1: IF n%>5 THEN =n%
280 UNTIL FALSE
290 DEF FNviaproc(n%) PROCret(n%): =-1
300 DEF PROCret(n%) =n%*3
310 DEF FNsub(n%) GOSUB 330: =n%
320 END
330 n%+=10: RETURN
340 DEF FNfloat(n%) WHILE n%>0: n%-=1: IF n%=1 THEN =n%/8
350 ENDWHILE: =0
360 DEF FNstr(n%) LOCAL s$: s$=STRING$(n%,"w"): =s$+FNstr2(s$)
370 DEF FNstr2(s$) =s$+"."
380 REM a plain number alone as the result, and what only looks like one
390 DEF FNplain(n%) LOCAL F: F=2.25: ON n% GOTO 400,410,420,430,440,450,460,470,480,490,500,510
400 =0
410 =1
420 =7: REM small
430 =123456
440 =1.5
450 =F ELSE PRINT "no"
460 =A%
470 =n%:
480 =-n%
490 =n%=9
500 =n%*2
510 IF n%>0 THEN =n% ELSE =0
