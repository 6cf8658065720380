10 REM A call that fails while binding its parameters frees the texts of the
20 REM actuals evaluated so far: 40000 failing calls must not run out of room.
30 A$=STRING$(1000,"x")
40 N%=0
50 ON ERROR N%+=1: IF N%<40000 THEN GOTO 60 ELSE PRINT N%;" ";REPORT$: END
60 IF N%<20000 THEN PROCp(A$+"y",1) ELSE PROCq(A$,A$)
70 DEF PROCp(a%,b%) ENDPROC
80 DEF PROCq(a$,b%) ENDPROC
