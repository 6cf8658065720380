10 REM TRACE TO sends trace output to a file; a second TRACE TO closes the
20 REM first file, TRACE CLOSE goes back to the screen
30 TRACE TO "traceto1.tmp"
40 TRACE PROC:PROCa
50 TRACE TO "traceto2.tmp"
60 PROCa
70 TRACE CLOSE:TRACE CLOSE
80 PROCa:PRINT
90 */cat traceto1.tmp
100 PRINT
110 */cat traceto2.tmp
120 PRINT
130 *rm traceto1.tmp traceto2.tmp
140 TRACE TO "traceto3.tmp":PROCa:PRINT
150 *rm traceto3.tmp
160 END
200 DEF PROCa:PRINT "a";:ENDPROC
