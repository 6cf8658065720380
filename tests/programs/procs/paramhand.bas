10 REM One integer parameter given a plain number, or two plain integers
20 REM and an operator, and the cases that the evaluator must decide
30 ON ERROR PRINT "error ";ERR;" ";REPORT$: GOTO (L%+10)
40 A%=7: B%=-3: F=2.75: G=-1E12: M%=&7FFFFFFF
50 L%=50: PRINT FNv(0);FNv(1);FNv(5);FNv(300);FNv(123456);FNv(A%);FNv(1.5);FNv(F);FNv(-F)
60 L%=60: PRINT FNv(A%+B%);FNv(A%-1);FNv(A%*B%);FNv(A% DIV 2);FNv(A% MOD 4);FNv(A% AND 6);FNv(A%<B%);FNv(1<<4)
70 L%=70: PRINT FNv(M%+1)
80 L%=80: PRINT FNv(M%*2)
90 L%=90: PRINT FNv(A% DIV 0)
100 L%=100: PRINT FNv(F*2);FNv(A%/2);FNv(A%+F);FNv(2^3)
110 L%=110: PRINT FNv(G)
120 L%=120: PRINT FNv(A%,B%)
130 L%=130: PRINT FNv("s")
140 L%=140: PRINT FNv(A%+1,2)
150 L%=150: PROCp(A%): PROCp(A% EOR 1): PROCp(F): PRINT
160 L%=160: PROCp(A% B%)
170 L%=170: PRINT FNv(A%+B%+1);FNv(-A%);FNv((A%));FNv(A%+(1))
180 END
190 DEF FNv(n%) =n%*10
200 DEF PROCp(n%) PRINT n%;: ENDPROC
