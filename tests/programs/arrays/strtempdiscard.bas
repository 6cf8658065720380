REM A string-array temporary that an error discards gives its texts back:
REM 20000 trapped errors with one on the stack must not run out of memory.
DIM S$(100), T$(100)
T$()="abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz"
ON ERROR N%+=1: IF N%<20000 THEN GOTO 60 ELSE PRINT "done ";N%: END
60 S$()=(T$()+"z")+STR$(1/0)
