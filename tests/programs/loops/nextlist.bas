REM NEXT with a list of variables closes several loops; NEXT naming an
REM outer loop drops the inner ones that are still open.
FOR I%=1 TO 2:FOR J%=1 TO 3:PRINT I%;J%;" ";:NEXT J%,I%
PRINT
FOR I%=1 TO 2
  FOR J%=1 TO 5
    PRINT I%;J%;" ";
  NEXT I%
PRINT
FOR A=1 TO 2:FOR B=1 TO 2:FOR C=1 TO 2:PRINT A;B;C;" ";:NEXT,,
PRINT
