10 REM Nested loops of each kind, with conditionals in the inner body: the
20 REM simple integer FOR path, the frame found on top of the stack, and
30 REM resolved IF, CASE and WHILE tokens.
40 S%=0
50 FOR I%=1 TO 6000
60   FOR J%=1 TO 1000
70     IF J% AND 1 THEN S%+=1 ELSE S%-=1
80     CASE J% AND 3 OF
90       WHEN 0: S%+=2
100      WHEN 1,2: S%+=1
110      OTHERWISE S%-=3
120    ENDCASE
130  NEXT J%
140  K%=0
150  REPEAT
160    K%+=1
170    WHILE K% AND 1: K%+=1: ENDWHILE
180  UNTIL K%>=100
190 NEXT I%
200 PRINT S%;" ";K%
