10 REM Expressions of plain operands: variables and constants of each
20 REM kind on both sides of each operator, their edge results, and the
30 REM assignments that store them.
40 A%=7: B%=-3: M%=&7FFFFFFF: N%=&80000000: x=2.5: y=-0.5
50 PRINT A%+B%;" ";A%-B%;" ";A%*B%;" ";A% DIV B%;" ";A% MOD B%;" ";A%/B%
60 PRINT A% AND 6;" ";A% OR 8;" ";A% EOR 5;" ";A%<<2;" ";B%>>1;" ";B%>>>28
70 PRINT A%=7;" ";A%<>7;" ";A%>B%;" ";A%<B%;" ";A%>=7;" ";A%<=6
80 PRINT M%+1;" ";N%-1;" ";M%*2;" ";-N%;" ";-A%+1
90 PRINT A%+x;" ";x*A%;" ";x/y;" ";y-A%;" ";x=2.5;" ";A%>x;" ";-x*2
100 PRINT A%+1=8;" ";A% AND 3=3;" ";(A%+1)*(B%-1)
110 PRINT A%+B%*2-1;" ";A%*B%+A%;" ";A%-B%-1;" ";(A% AND 7)+(B% AND 7)
120 S%=0: S%+=A%: S%-=B%: S%+=M%: PRINT S%
130 z=1: z=z*0.5+x/3-A%*1E-9: PRINT z
135 PRINT A%*2<<1;" ";A%<<1+1;" ";A%>1 AND B%<0;" ";(A%+B%)*2;" ";A%+(B%);" ";2+3*4-5;" ";M%+1-1;" ";x*2<x+1
136 PRINT x*2+SQR(4);" ";x+y*SQR(4);" ";x^2+1;" ";x-1=1.5;" ";x*-2;" ";x DIV 2;" ";x AND 3;" ";y*(x+1);" ";x/A%*2
140 A%=A%+0: A%=A%-1: PRINT A%;" ";A%<<32;" ";A%<<256+1
150 ON ERROR PRINT REPORT$;" at ";ERL: END
160 PRINT A% DIV (B%+3)
