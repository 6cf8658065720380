10 REM LEFT$, RIGHT$ and MID$ with negative, zero and oversized counts
20 A$="abc"
30 PRINT "[";LEFT$(A$,-1);"][";LEFT$(A$,0);"][";LEFT$(A$);"][";LEFT$(A$,5);"][";LEFT$(A$,2);"]"
40 PRINT "[";RIGHT$(A$,-1);"][";RIGHT$(A$,0);"][";RIGHT$(A$);"][";RIGHT$(A$,5);"][";RIGHT$(A$,2);"]"
50 PRINT "[";MID$(A$,0);"][";MID$(A$,2);"][";MID$(A$,3,5);"][";MID$(A$,4);"][";MID$(A$,-1);"]"
60 PRINT "[";MID$(A$,2,-1);"][";MID$(A$,2,0);"][";MID$(A$,2,1);"][";MID$(A$,1,3);"]"
70 PRINT "[";LEFT$("");"][";RIGHT$("");"][";LEFT$("x");"][";RIGHT$("x");"][";MID$("",0);"]"
80 REM A count given as a float is made an integer
90 PRINT "[";LEFT$(A$,1.9);"][";MID$(A$,2.5,1.5);"]"
100 REM INSTR with empty strings and start positions
110 PRINT ;INSTR("abcabc","c");" ";INSTR("abcabc","c",4);" ";INSTR("abc","d");" ";INSTR("ab","abc")
120 PRINT ;INSTR("","");" ";INSTR("abc","");" ";INSTR("abc","",2);" ";INSTR("abc","",3)
130 PRINT ;INSTR("aab","ab");" ";INSTR("abc","a",-5);" ";INSTR("abc","c",3);" ";INSTR("abc","c",4)
140 PRINT ;INSTR("","a");" ";INSTR("abc","",4);" ";INSTR("abc","abc")
150 REM VERIFY and XLATE$
160 PRINT ;VERIFY("abc","ab");" ";VERIFY("abc","abc");" ";VERIFY("abc","");" ";VERIFY("abc","x",5);" ";VERIFY("abc","",5)
170 B$="Hello World": PRINT XLATE$(B$);" ";B$
180 PRINT XLATE$("abc","xyz");" ";XLATE$(CHR$1+CHR$2+"c","xyz");" [";XLATE$("");"]"
190 DIM T$(127): T$(ASC "o")="0": T$(ASC "l")="1"
200 PRINT XLATE$(B$,T$());" ";B$
