10 REM Appends of every short length (the parts of 1 to 16 bytes are
20 REM copied inline) onto strings at and across their block's edges, of
30 REM a string's own text and of its parts, and into array elements
40 DIM A$(2)
50 T$="0123456789ABCDEFGHIJ"
60 FOR base%=0 TO 17
70   s%=0
80   FOR n%=0 TO 18
90     x$=LEFT$(T$,base%): x$+=MID$(T$,3,n%): s%+=LEN(x$)+ASC(RIGHT$(x$+"#",1))
100    IF n%=base% THEN PRINT x$;"|";
110  NEXT
120  PRINT s%
130 NEXT
140 x$="abcdefg": x$+=x$: PRINT x$: x$+=LEFT$(x$,3): PRINT x$: x$+=MID$(x$,2,9): PRINT x$
150 x$="q": FOR i%=1 TO 10: x$+=x$: NEXT: PRINT LEN(x$);" ";RIGHT$(x$,3)
160 A$(1)="el": FOR i%=1 TO 12: A$(1)+=STRING$(i%,CHR$(96+i%)): A$(2)+=RIGHT$(A$(1),i%): NEXT: PRINT A$(1): PRINT A$(2)
170 y$=STRING$(248,"y"): y$+="12345678": PRINT LEN(y$);" ";RIGHT$(y$,9): y$+="9": PRINT LEN(y$);" ";RIGHT$(y$,10)
180 z$=STRING$(65530,"z"): z$+="123456": PRINT LEN(z$);" ";RIGHT$(z$,7)
190 ON ERROR PRINT REPORT$;" ";LEN(z$);" ";RIGHT$(z$,3): END
200 z$+="7"
