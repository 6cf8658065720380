10 REM The first READ finds the first DATA line, wherever it is
15 REM RESTORE to the start, to a line, to a computed line, and by count
20 READ A,B:PRINT A;" ";B
30 RESTORE:READ A:PRINT A
40 RESTORE 230:READ A:PRINT A
50 L%=240:RESTORE L%:READ A:PRINT A
60 RESTORE (L%-10):READ A,B:PRINT A;" ";B
70 REM A line that holds no DATA: the search goes on to the next DATA line
80 RESTORE 215:READ A:PRINT A
90 REM +n counts lines on from this one; n of 1 or less is the next line
100 RESTORE +2
110 READ A:PRINT A
120 DATA 100
130 RESTORE +0:READ A:PRINT A
140 DATA 200
150 REM The same RESTORE again, now that its line number is resolved
160 FOR I%=1 TO 2:RESTORE 240:READ A:PRINT A;:NEXT:PRINT
170 REM LOCAL DATA saves the position; RESTORE DATA goes back to it
180 RESTORE 220:READ A:PROCelsewhere:READ B:PRINT A;" ";B
190 REM RESTORE to a line with no DATA after it leaves none to read
200 RESTORE 260:READ A
210 END
215 PRINT "not data"
220 DATA 1,2
230 DATA 3
240 DATA 4,5
250 DEF PROCelsewhere
251 LOCAL DATA
252 RESTORE 240:READ C:PRINT C
253 RESTORE DATA
254 ENDPROC
260 REM the end
