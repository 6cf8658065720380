10 REM String building: appending, joining and taking over temporaries.
20 FOR n%=1 TO 20000
30   a$=""
40   FOR i%=1 TO 300
50     a$+="ab"
60   NEXT
70   b$=a$+"cd"+a$
80 NEXT
90 PRINT LEN b$
