10 REM A 3-byte file: its bytes, then 0 with EOF# TRUE, then error 114.
20 F%=OPENIN "threebytes.dat"
30 PRINT F%;" ";EXT#F%;" ";PTR#F%;" ";OPENIN "no such file"
40 ON ERROR PRINT REPORT$;" (";ERR;")":END
50 REPEAT
60   PRINT EOF#F%;" ";BGET#F%;" ";PTR#F%
70 UNTIL EOF#F%
80 PRINT BGET#F%
90 PRINT BGET#F%
