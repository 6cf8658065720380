10 REM The same with the error in a later actual.
20 PRINT FNf("x",Q)
30 DEF FNf(a$,b)=1
