10 REM Recursion through an FN and a PROC in turn runs out of BASIC stack
20 REM after the FN frame is laid and before its operator stack: the error,
30 REM the depth reached and the call trace show where
40 PRINT FNa(1)
50 DEF FNa(n%) PROCb(n%): =0
60 DEF PROCb(n%) LOCAL s$: s$="x": PRINT n%;: PRINT FNa(n%+1): ENDPROC
