10 REM Jumps back and past loops and conditionals, traced by line and by
20 REM branch: UNTIL, ENDWHILE, a single-line IF to a line number and to
30 REM a statement, ELSE, CASE and NEXT, then with tracing off again.
40 FOR pass%=1 TO 3
50   IF pass%=2 THEN TRACE ON ELSE IF pass%=3 THEN TRACE GOTO
60   n%=0
70   REPEAT
80     n%+=1
90   UNTIL n%=2
100  WHILE n%<4
110    n%+=1
120  ENDWHILE
130  IF n%=4 THEN 150
140  PRINT "skipped"
150  IF n%=5 THEN PRINT "no" ELSE PRINT "else";
160  CASE n% OF
170    WHEN 4: PRINT " four";
180  ENDCASE
190  FOR k%=1 TO 2
200  NEXT
210  TRACE OFF: PRINT
220 NEXT
230 REM An UNTIL and an ENDWHILE with no loop of theirs.
240 ON ERROR PRINT "error ";ERR;" at ";ERL: GOTO 260
250 UNTIL TRUE
260 ON ERROR PRINT "error ";ERR;" at ";ERL: END
270 ENDWHILE
