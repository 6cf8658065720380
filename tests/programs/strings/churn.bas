10 REM Strings of every size class made and dropped over and over: freed
20 REM blocks are found again and merged, so memory never runs out
30 DIM S$(15)
40 FOR I%=1 TO 20000
50   N%=(I%*7919) MOD 16
60   S$(N%)=STRING$((I%*37) MOD 3000,CHR$(65+N%))
70   T$=S$(N%)+S$((N%+5) MOD 16)
80 NEXT
90 T%=0:FOR N%=0 TO 15:T%=T%+LEN S$(N%):NEXT
100 PRINT T%;" ";LEN T$;" ";LEFT$(S$(3),3)
