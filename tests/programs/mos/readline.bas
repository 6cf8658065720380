10 REM SYS "OS_ReadLine" reads a line into a buffer of R1 + 1 bytes (the
20 REM editor keeps two for itself); the largest R1 reads a whole line
30 SYS "OS_ReadLine",0,20 TO l$,n%:PRINT "[";l$;"] ";n%
40 SYS "OS_ReadLine",0,&7FFFFFFF TO l$,n%:PRINT "[";l$;"] ";n%
50 SYS "OS_ReadLine32",0,-1 TO l$,n%:PRINT "[";l$;"] ";n%
60 SYS "OS_ReadLine32",0,100 TO l$,n%:PRINT "[";l$;"] ";n%
70 SYS "OS_ReadLine32",0,100 TO l$,n%:PRINT "[";l$;"] ";n%
