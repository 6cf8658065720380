10 REM GOTO, GOSUB, RETURN, DEF and LOCAL, with their errors
20 ON ERROR REPORT: PRINT: GOTO 50
30 C%=0: DIM blk% 16: !blk%=77: $(blk%+4)="keep"
40 REM a DEF reached by running skips only its first statement
45 DEF PROCnever: PRINT "after the DEF statement"
50 C%=C%+1
60 ON C% GOTO 100,110,120,130,140,150,160,170,180,190,200,210 ELSE GOTO 300
100 GOTO (1000)
110 GOTO (65280)
120 GOSUB (-1)
130 RETURN
140 ENDPROC
150 =1
160 LOCAL x
170 PRINT FNendproc
180 PROCfnreturn
190 GOTO 110 PRINT
200 L%=2: GOTO (L%*100+20): PRINT "not here"
210 X=FNlocal(2): PRINT X; " "; !blk%; " "; $(blk%+4); " "; i%; s$; DIM(a())
220 PRINT "computed goto": GOTO 50
300 REM RETURN inside a PROC called from the subroutine drops the PROC
310 z=1: GOSUB 400: PRINT "back in main "; z
320 REM LOCAL DATA and LOCAL ERROR are allowed outside a PROC
330 LOCAL ERROR: LOCAL DATA
340 PRINT "locals at top level"
350 END
400 PROCsub: PRINT "never"
410 DEF PROCsub: LOCAL z: z=5: RETURN
420 DEF FNendproc: ENDPROC
430 DEF PROCfnreturn: =2
440 DEF FNlocal(n): LOCAL i%, s$, a(), !blk%, $(blk%+4): i%=n: s$="s": DIM a(n)
450 PRINT !blk%; " ["; $(blk%+4); "] ";: $(blk%+4)="new"
460 =i%+LEN s$+DIM(a(),1)
