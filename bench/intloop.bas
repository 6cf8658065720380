10 REM A tight integer loop: dispatch, fast assignments and integer operators.
20 S%=0
30 FOR I%=1 TO 20000000
40   S%+=I% AND 7
50 NEXT
60 PRINT S%
