10 REM The string of LEFT$( MID$( RIGHT$( as a string variable alone, with an
20 REM operator after it, as another kind of operand, and as no string at all.
30 ON ERROR PRINT "ERR ";ERR;" ";REPORT$;" at ";ERL;" pass ";k%:GOTO 50
40 DIM A$(2): A$(1)="array": N=7
50 e%+=1: IF e%>4 THEN END
60 ON e% GOTO 100,200,300,400
70 END
100 FOR k%=1 TO 3: S$=STRING$(k%+2,CHR$(96+k%)): E$=""
110 PRINT LEFT$(S$,2);"|";RIGHT$(S$,2);"|";MID$(S$,2,2);"|";MID$(S$,2);"|";LEFT$(S$);"|";RIGHT$(S$);"|";LEFT$(E$,1);"|";MID$(E$,1)
120 PRINT LEFT$(S$+"xy",k%+2);"|";RIGHT$(S$+S$,4);"|";MID$(S$+"!",k%+1);"|";LEFT$(A$(1),k%);"|";MID$(A$(1),k%,2)
130 NEXT
140 GOTO 50
200 REM a string variable compared is a number: the evaluator's error on each pass
210 FOR k%=1 TO 2: PRINT LEFT$(S$=S$,1): NEXT
220 GOTO 50
300 FOR k%=1 TO 2: PRINT MID$(N,1): NEXT
310 GOTO 50
400 REM a variable first met here (its name resolved on the first pass)
410 nw$="qr": FOR k%=1 TO 2: PRINT "[";LEFT$(nw$,k%);"]": NEXT
420 GOTO 50
