10 REM A $ location whose text runs on into the memory that the join of
20 REM it is given: the text is read before the result's block is taken
30 DIM P% -1
40 FOR I%=0 TO 299:P%?I%=ASC"a":NEXT:P%?300=13
50 PRINT RIGHT$($(P%+5)+"b",4)
