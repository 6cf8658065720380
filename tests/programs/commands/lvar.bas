REM The listing of variables: static variables, then the dynamic ones in
REM the order A, a, B, b ... with items at columns 0, 20, 40 and 60, or
REM fewer when WIDTH leaves less room.
A%=5: Z%=-1
apple=1.5: Apple%=3: banana$="yes": Bob$=STRING$(50,"x")
a1=1: a2=2: a3=3: alongername_with_more_than_twenty=4
DIM arr%(3,4), b$(2)
PROCp(Apple%, b$(), apple)
PRINT FNq
LVAR
LVAR a
LVAR B
WIDTH 50: LVAR a: WIDTH 0
LVAR "nolib
END
DEF PROCp(RETURN x%, y$(), z)
ENDPROC
DEF PROCmarked
ENDPROC
DEF FNq=1
DEF PROCnever
ENDPROC
