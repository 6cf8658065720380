10 REM Floating-point arithmetic on resolved float variables.
20 x=0: y=1.0000001
30 FOR i%=1 TO 5000000
40   x=x*0.5+y/3-i%*1E-9
50 NEXT
60 PRINT x
