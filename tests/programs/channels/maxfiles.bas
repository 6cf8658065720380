10 REM 25 channels can be open at once, with handles 254 down to 230; the
20 REM 26th open is error 126, and the error closes all 25 with a note.
30 FOR N%=1 TO 26
40   F%=OPENOUT "/dev/null"
50   IF N%=1 OR N%=25 PRINT F%
60 NEXT
