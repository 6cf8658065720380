10 REM PROC recursion does not nest on the native stack: it runs until the
20 REM BASIC stack is full, whatever its size
30 PROCr(1)
40 DEF PROCr(n): LOCAL a$: a$="x": PROCr(n+1): ENDPROC
