REM Each run starts with its IFs unresolved: the first run takes the THEN
REM part of a block IF that has no ENDIF, and the second, needing the ELSE
REM part, reports the missing ENDIF instead of reusing the first run's guess.
A% = A% + 1
PRINT "run "; A%
IF A% = 1 THEN
PRINT "then part"
RUN
