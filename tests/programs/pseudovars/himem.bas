REM HIMEM= moves the BASIC stack; it must leave the stack room above END
H%=HIMEM: X$="kept"
HIMEM=HIMEM: PRINT "HIMEM=HIMEM: ";HIMEM-H%
HIMEM=LOMEM+100
PRINT "after the warning: ";HIMEM-H%
HIMEM=END+1000
PRINT "too near END: ";HIMEM-H%
HIMEM=H%+1000000
PRINT "beyond the workspace: ";HIMEM-H%
HIMEM=H%-4096: PRINT "moved down: ";H%-HIMEM;" ";X$
HIMEM=H%-4093: PRINT "rounded up to a word: ";H%-HIMEM
PROCinside
FOR I%=1 TO 1: ON ERROR LOCAL PRINT "in a loop: ";REPORT$: NEXT: GOTO 100
HIMEM=H%-8192
NEXT
100 ON ERROR PRINT "trapped after the move: ";REPORT$: HIMEM=H%: PRINT H%-HIMEM: END
HIMEM=H%-12288
PRINT "moved again: ";H%-HIMEM
PRINT 1/0
END
DEF PROCinside
LOCAL ERROR
ON ERROR LOCAL PRINT "in a PROC: ";REPORT$: ENDPROC
HIMEM=H%-8192
ENDPROC
