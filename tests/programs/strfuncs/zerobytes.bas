10 REM Strings holding zero bytes keep them through every operation
20 Z$=CHR$ 0: A$="a"+Z$+"b": B$="a"+Z$+"c"
30 PRINT ;LEN A$;" ";ASC MID$(A$,2);" ";ASC RIGHT$(A$);" ";INSTR(A$,"b");" ";INSTR(A$,Z$)
40 PRINT ;A$<B$;" ";A$=B$;" ";A$="a"+Z$+"b";" ";A$="a";" ";"a"<A$;" ";Z$>"";" ";Z$<CHR$ 1
50 C$=A$+B$: PRINT ;LEN C$;" ";INSTR(C$,Z$+"c");" ";LEFT$(C$,1);RIGHT$(C$,1)
60 PRINT ;LEN STRING$(3,Z$);" ";STRING$(2,Z$)=Z$+Z$;" ";LEN(STR$ 1+Z$)
70 PRINT ;ASC XLATE$(Z$);" ";VERIFY(A$,"a");" ";LEN EVAL("A$")
