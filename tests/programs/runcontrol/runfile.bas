10 REM RUN "name" loads and runs the named program; a missing file is an error
20 ON ERROR PRINT ERR;:REPORT:PRINT:GOTO 40
30 CHAIN "no-such-program.bas"
40 ON ERROR OFF
50 A$="chainpong"
60 C%=19999:RUN A$+".bas"
