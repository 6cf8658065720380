1 REM The NEXT that a loop's frame remembers as closing it alone: reached
2 REM again, reached from another NEXT of the same loop, named by a static
3 REM or a resolved variable, and after the frame is gone or another lies on
4 REM top of it.
10 S%=0: FOR I%=1 TO 5: NEXT: PRINT "empty body ";I%
20 FOR I%=1 TO 6: S%+=I%: IF I% AND 1 THEN NEXT ELSE NEXT I%
30 PRINT "two NEXTs ";S%;" ";I%
40 S%=0: FOR n%=3 TO 17 STEP 7: S%+=n%: NEXT n%: PRINT "step 7 ";S%;" ";n%
50 FOR n%=-2 TO 1: PRINT n%;: NEXT n%: PRINT " after ";n%
60 REM The same NEXT closes a fresh frame of the same loop each pass.
70 FOR J%=1 TO 3: FOR K%=1 TO J%: PRINT K%;: NEXT K%: PRINT "/";: NEXT: PRINT
80 REM A NEXT naming the outer loop, while an inner one lies on top.
90 FOR J%=1 TO 2: FOR K%=1 TO 5: PRINT J%*10+K%;: NEXT J%: PRINT: PRINT "left ";J%;" ";K%
100 REM A loop of the same variable left by GOTO, then entered afresh.
110 T%=0
120 FOR I%=1 TO 3: T%+=1: IF T%=2 THEN GOTO 120
130 NEXT: PRINT "again ";T%;" ";I%
140 NEXT: PRINT "older ";T%;" ";I%
150 REM The limits of an integer control.
160 FOR I%=2147483643 TO 2147483645: PRINT I%;: NEXT: PRINT " after ";I%
170 FOR I%=-2147483648 TO -2147483646: PRINT I%;: NEXT: PRINT
180 FOR I%=5 TO 1: PRINT "once ";I%: NEXT: PRINT "after ";I%
190 REM Procedures that loop, one calling the other from inside its loop.
200 PROCouter: PRINT "procs ";W%
210 REM A remembered NEXT, then one naming another variable.
220 ON ERROR PRINT "error ";ERR;" ";REPORT$;" at ";ERL: GOTO 250
230 FOR I%=1 TO 3: P%=I%: NEXT
240 FOR I%=1 TO 3: NEXT P%
250 ON ERROR PRINT "error ";ERR;" ";REPORT$;" at ";ERL: END
255 GOSUB 310
260 FOR I%=1 TO 2: NEXT: NEXT
270 END
300 REM Jumps back traced: the line the body starts on, each pass.
310 TRACE ON: FOR I%=1 TO 2: PRINT "x";
320 NEXT: TRACE OFF: PRINT
330 RETURN
280 DEF PROCouter: LOCAL I%: FOR I%=1 TO 3: PROCinner(I%): NEXT: ENDPROC
290 DEF PROCinner(n%): LOCAL I%: FOR I%=1 TO n%: W%+=I%: NEXT: ENDPROC
