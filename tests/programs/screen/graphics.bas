REM Graphics in tarvik-text are refused with error 3 once the statement
REM has parsed.
PRINT "drawing"
RECTANGLE FILL 10,10,50 TO 100,100
