10 REM Line ends reached after each kind of statement, with and without
20 REM the trace of line numbers (switched on and off in mid-line), and a
30 REM run that ends by running off its last line after an assignment.
40 A%=1
50 B=2
60 C$="c"
70 DIM D%(2): D%(1)=4
80 FOR I%=1 TO 2: NEXT
90 PRINT A%;B;C$;D%(1)
100 TRACE ON: A%+=1
110 B=B*2
120 IF A%=0 THEN PRINT "no"
130 C$+="d"
140 FOR I%=1 TO 2
150 D%(I%)=5+I%
160 NEXT: TRACE OFF
170 PRINT A%;B;C$;D%(1);D%(2)
180 REPEAT: A%-=1
190 UNTIL A%=0
200 A%=9
