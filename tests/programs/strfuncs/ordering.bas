10 REM A string argument keeps its value while later arguments call FNs that change it
20 A$="abcdef": PRINT LEFT$(A$,FNc(3));" ";A$
30 A$="abcdef": PRINT MID$(A$,FNc(2),FNc(2));" ";A$
40 A$="abcdef": PRINT RIGHT$(A$,FNc(2));" ";A$
50 A$="abcdef": PRINT ;INSTR(A$,FNs("c"));" ";A$
60 A$="abcdef": PRINT ;VERIFY(A$,"ab",FNc(1));" ";A$
70 A$="ABC": PRINT XLATE$(A$,FNs("xyz"));" ";A$
80 REM EVAL of text that calls an FN, and EVAL inside an FN
90 A$="abcdef": PRINT EVAL("LEFT$(A$,FNc(2))+A$")
100 PRINT ;FNe(3);" ";EVAL("FNe(2)*10")
110 END
120 DEF FNc(n) A$="XYZXYZ": =n
130 DEF FNs(s$) A$="": =s$
140 DEF FNe(n) IF n=0 THEN =0 ELSE =EVAL("FNe("+STR$(n-1)+")")+1
