10 REM OSCLI ... TO never leaves its temporary file behind: not when the
20 REM output cannot be read back, nor when storing the line count fails
30 DIM a$(3)
40 ON ERROR PRINT ERR;:REPORT:PRINT:GOTO 60
50 OSCLI "readlink /proc/$PPID/fd/* | grep '^/tmp/.tarvik' | xargs rm" TO a$(),n%
60 ON ERROR PRINT ERR;:REPORT:PRINT:GOTO 80
70 OSCLI "readlink /proc/$PPID/fd/* | grep '^/tmp/.tarvik'" TO a$(),s$
80 ON ERROR OFF
90 PRINT "named ";LEFT$(a$(1),13)
100 OSCLI "test -e "+a$(1)+" && echo left behind || echo removed"
