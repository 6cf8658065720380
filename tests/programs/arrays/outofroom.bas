REM No room on the stack for a result's elements: error 88, which ON ERROR
REM does not trap
DIM H(50000): H()=1
ON ERROR PRINT "trapped ";REPORT$: END
PRINT "before"; SUM H()
H()=H()*2
PRINT "not reached"
