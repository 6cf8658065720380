10 REM Each text evaluates the one below it: L$(n) nests n+1 EVALs
20 DIM L$(10)
30 L$(0)="1"
40 FOR N%=1 TO 10
50   L$(N%)="EVAL(L$("+STR$(N%-1)+"))+1"
60 NEXT
70 PRINT EVAL L$(9)
80 PRINT EVAL("EVAL(""EVAL(""""2*3"""")+1"")*2")
90 PRINT "eleven:"
100 PRINT EVAL L$(10)
110 PRINT "not reached"
