10 REM LINE not followed by INPUT is the graphics statement
20 LINE INPUT A$:PRINT "[";A$;"]"
30 LINE 1,2,3,4
