10 REM GET$# reads lines: CR LF and LF end a line, the last needs neither
20 F%=OPENIN "lines.txt"
30 FOR N%=1 TO 4: L$=GET$#F%: PRINT ;LEN L$;" [";L$;"]": NEXT
40 PRINT ;EOF#F%
