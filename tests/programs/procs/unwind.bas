10 REM loops, RETURN and ENDPROC that leave FN calls unfinished
20 REM an ENDWHILE inside the FN continues the caller's loop, 100000 times
30 N%=0
40 WHILE N%<100000: X=FNw: ENDWHILE
50 PRINT "never"
60 DEF FNw: N%=N%+1: ENDWHILE: PRINT N%: GOTO 100
100 REM inside an FN, a loop of its own continued from an inner FN
110 PRINT FNouter
120 REM RETURN from inside an FN called by the subroutine
130 GOSUB 400: PRINT "after gosub"
140 REM ENDPROC from inside an FN called by the PROC; its LOCALs come back
150 a=1: PROCp: PRINT "after proc "; a
160 REPEAT: X=FNu: UNTIL FALSE
170 PRINT "after repeat"
180 FOR I%=1 TO 3: X=FNn: NEXT
190 PRINT "after for "; I%
200 REM an FN frame left on the stack by none of these
210 PRINT FNdeep(3)
212 REM nor does an EVAL that a loop left unfinished from inside its FN
214 M%=0: WHILE M%<100: X=EVAL("FNv"): ENDWHILE
216 PRINT "never"
220 END
300 DEF FNouter: LOCAL K%
310 WHILE K%<5: K%=K%+1: Y=FNinner(K%): ENDWHILE
320 =K%*10
330 DEF FNinner(k%): IF k%<3 THEN ENDWHILE
340 =k%
400 X=FNg+1: PRINT "never"
410 DEF FNg: RETURN
500 DEF PROCp: LOCAL a: a=2: a=FNe: PRINT "never"
510 DEF FNe: ENDPROC
600 DEF FNu: C%=C%+1: IF C%<1000 THEN UNTIL C%>=1000
610 UNTIL TRUE: PRINT "after until "; C%: GOTO 170
700 DEF FNn: PRINT I%;: NEXT: PRINT " n "; I%: GOTO 190
800 DEF FNdeep(d%): IF d%=0 THEN =0
810 FOR J%=1 TO 2: T%=FNdeep(d%-1): NEXT: =d%+T%
900 DEF FNv: M%=M%+1: ENDWHILE: PRINT M%: GOTO 220
