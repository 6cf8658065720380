REM WHILE loops nested on one line and across lines pair correctly, and a
REM false condition jumps past the matching ENDWHILE both the first time
REM (when the WHILE resolves itself) and later.
FOR pass%=1 TO 2
  I%=0
  WHILE I%<2:J%=0:WHILE J%<3:PRINT I%;J%;" ";:J%+=1:ENDWHILE:I%+=1:ENDWHILE
  PRINT
  K%=0
  WHILE K%<3
    K%+=1
    WHILE K%=2
      PRINT "inner ";
      K%+=10
    ENDWHILE
    PRINT K%;
  ENDWHILE
  PRINT
NEXT
