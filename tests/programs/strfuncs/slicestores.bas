10 REM LEFT$( and RIGHT$( of a string variable stored straight into an
20 REM element or a variable: every count round the length, counts that
30 REM are floats, too large or errors, a count with an FN (which gives the
40 REM variable's text a copy of its own first), the forms that are not
50 REM the whole statement, and the errors, each leaving the target as it was
60 DIM A$(3), B$(2,2)
70 S$="0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ@#": E$=""
80 FOR pass%=1 TO 2
90   FOR c%=-2 TO 68
100    A$(1)=LEFT$(S$,c%): A$(2)=RIGHT$(S$,c%): B$(1,1)=LEFT$(S$,c%*1.5): A$(3)=LEFT$(E$,c%): A$(0)=RIGHT$(E$,c%)
110    PRINT c%;" ";A$(1);" ";A$(2);" ";B$(1,1);" ";LEN(A$(3));LEN(A$(0))
120  NEXT
130 NEXT
140 A$(1)=LEFT$(S$,3)+"+": A$(2)=RIGHT$(S$,3)+LEFT$(S$,2): PRINT A$(1);" ";A$(2)
150 A$(1)=LEFT$(S$,4):PRINT A$(1): A$(2)=RIGHT$(S$,4) :PRINT A$(2)
160 IF TRUE THEN A$(1)=LEFT$(S$,5) ELSE A$(1)="no"
170 IF FALSE THEN A$(2)="no" ELSE A$(2)=RIGHT$(S$,5)
180 PRINT A$(1);" ";A$(2)
190 n%=6: A$(1)=LEFT$(S$,n%): A$(2)=RIGHT$(S$,n%-1): A$(3)=LEFT$(S$,(n%)): PRINT A$(1);" ";A$(2);" ";A$(3)
200 A$(1)=LEFT$(S$,FNshort(3)): PRINT A$(1);" ";S$
210 S$="0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ@#"
220 A$(2)=RIGHT$(S$,2+FNshort(2)): PRINT A$(2);" ";S$
230 S$="0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ@#"
240 A$(1)=LEFT$(S$): A$(2)=RIGHT$(S$): PRINT A$(1);" ";A$(2)
250 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(1): GOTO 270
260 A$(1)=LEFT$(S$,1E10)
270 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(1): GOTO 290
280 A$(1)=LEFT$(S$,"x")
290 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(1): GOTO 310
300 A$(1)=LEFT$(S$,2
310 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(1): GOTO 330
320 A$(1)=LEFT$(S$,2) x
330 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(1): GOTO 350
340 A$(1)=LEFT$(S$,2,3)
350 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(1): GOTO 370
360 d%=0: A$(1)=LEFT$(S$,1 DIV d%)
370 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(1): GOTO 390
380 A$(1)=LEFT$(S$,2)-1
390 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(1): GOTO 410
400 A$(4)=LEFT$(S$,2)
410 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(1): GOTO 430
420 A$(1)=LEFT$(U$,2)
430 ON ERROR OFF
440 PROCl: PRINT A$(1)
450 END
460 DEF FNshort(k%): S$=LEFT$(S$,10): =k%
470 DEF PROCl: LOCAL S$: S$="local": A$(1)=LEFT$(S$,3)+RIGHT$(S$,2): A$(1)=LEFT$(S$,4): ENDPROC
