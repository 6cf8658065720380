REM The test of a FOR loop is made at NEXT: a loop whose limit is below
REM its start runs once, and the control variable ends one step past.
FOR I%=1 TO 0:PRINT "x";:NEXT:PRINT ;I%
REM The start value is assigned before the limit is evaluated.
I=10
FOR I=1 TO I+2:PRINT I;:NEXT:PRINT
REM Negative and fractional steps, integer and floating point.
FOR I%=10 TO 1 STEP -4:PRINT I%;:NEXT:PRINT " ";I%
FOR F=1 TO 2 STEP 0.25:PRINT F;:NEXT:PRINT
FOR F=1 TO 0 STEP -0.5:PRINT F;:NEXT:PRINT " ";F
REM A float start value is truncated for an integer variable.
FOR I%=1.75 TO 3:PRINT I%;:NEXT:PRINT
REM Statements may follow REPEAT directly; WHILE FALSE skips its body.
N%=0
REPEAT N%+=1:PRINT N%;:UNTIL N%>=3
PRINT
WHILE 1=0:PRINT "never":ENDWHILE:PRINT "skipped"
