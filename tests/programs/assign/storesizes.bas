10 REM Stores of every length from 0 to 130 (up to 64 bytes are copied
20 REM inline in overlapping pieces) into variables and array elements,
30 REM from parts of a variable, of an element and of temporaries, each
40 REM checked byte by byte with its neighbours; then the subscript errors
50 REM of an element store, each of which leaves the element as it was
60 DIM A$(3), B$(2,2)
70 T$="": FOR i%=0 TO 129: T$+=CHR$(33+(i%*7) MOD 90): NEXT
80 FOR n%=0 TO 130
90   x$=LEFT$(T$,n%): A$(1+n% MOD 3)=MID$(T$,2,n%): B$(n% MOD 3,2)=RIGHT$(T$,n%)+""
100  A$(0)=LEFT$(A$(1+n% MOD 3),n%-1): y$=x$: y$=y$
110  s%=FNsum(x$)+2*FNsum(y$)+3*FNsum(A$(0))+5*FNsum(A$(1))+7*FNsum(A$(2))+11*FNsum(A$(3))
120  FOR j%=0 TO 2: s%+=13*FNsum(B$(j%,2)): NEXT
130  PRINT n%;" ";LEN(x$);" ";LEN(A$(0));" ";s%
140 NEXT
150 A$(1)="abcdefghijklmnopqrstuvwxyz0123456789": A$(1)=LEFT$(A$(1),20): PRINT A$(1)
160 A$(1)=A$(1): A$(2)=MID$(A$(1),3,17): A$(1)=RIGHT$(A$(1),19): PRINT A$(1);"|";A$(2)
170 N%=3: FOR k%=0 TO 7: A$(1+k% MOD N%)=LEFT$(T$,1+k%*9): NEXT: PRINT A$(1);"|";A$(2);"|";A$(3)
180 A$(1.75)="float": PRINT A$(1)
190 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(3): GOTO 210
200 k%=3: N%=4: A$(1+k% MOD N%)=LEFT$(T$,5)
210 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(3): GOTO 230
220 A$(-4+k% MOD N%)=LEFT$(T$,5)
230 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(3): GOTO 250
240 A$("3")=LEFT$(T$,5)
250 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(3): GOTO 270
260 A$(3=LEFT$(T$,5)
270 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(3): GOTO 290
280 A$(3,1)=LEFT$(T$,5)
290 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(3): GOTO 310
300 A$(3)=LEFT$(T$,5
310 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(3): GOTO 330
320 A$(3)=LEFT$(T$,5)+1
330 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";B$(1,2): GOTO 350
340 B$(1,3)=LEFT$(T$,5)
350 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";B$(1,2): GOTO 370
360 B$(1,2)!0=5
370 ON ERROR LOCAL PRINT REPORT$;" at ";ERL: GOTO 390
380 PROCundimmed
390 ON ERROR LOCAL PRINT REPORT$;" at ";ERL;" ";A$(2): GOTO 410
400 A$(2)=LEFT$(T$,FNbad)
410 ON ERROR OFF
420 A$(FNidx(2))=LEFT$(T$,FNidx(6)): PRINT A$(2)
430 END
440 DEF FNsum(a$): LOCAL i%, t%: FOR i%=1 TO LEN(a$): t%+=i%*ASC(MID$(a$,i%,1)): NEXT: =t%
450 DEF PROCundimmed: LOCAL C$(): C$(1)="x": ENDPROC
460 DEF FNbad: A$(2)="changed": =1/0
470 DEF FNidx(i%): T$=STRING$(9,CHR$(64+i%)): =i%
