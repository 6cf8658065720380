10 REM LIBRARY loads one or more libraries into the heap; an empty name is skipped
20 LIBRARY "", "runlib"+".bas"
30 PROCfromlib:PRINT FNlibvalue(4)
40 ON ERROR PRINT ERR;:REPORT:PRINT:END
50 LIBRARY "no-such-library.bas"
