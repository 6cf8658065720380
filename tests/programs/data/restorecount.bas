10 REM RESTORE +n goes exactly n lines on, to a line that holds DATA
20 REM between lines that hold DATA too, so that a line too few or too
30 REM many reads another value
40 RESTORE +2:READ A:PRINT A
50 DATA 50
60 DATA 60
70 DATA 70
80 RESTORE +3
90 READ A:PRINT A
100 DATA 100
110 DATA 110
120 DATA 120
