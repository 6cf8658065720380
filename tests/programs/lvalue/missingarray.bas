REM A store may create a variable but never an array.
total=3
PRINT total
a(1)=0
