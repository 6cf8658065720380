REM Nested block IFs, each run once to resolve them and again in their
REM resolved forms: both passes must print the same.
FOR pass% = 1 TO 2
  FOR a% = 0 TO 1
    FOR b% = 0 TO 1
      IF a% = 1 THEN
        IF b% = 1 THEN
          PRINT "a and b";
        ELSE
          PRINT "a only";
        ENDIF
        PRINT ",";
      ELSE
        IF b% = 1 THEN PRINT "b only"; ELSE PRINT "neither";
        IF b% = 0 THEN
          REM an inner block with no ELSE
          PRINT "!";
        ENDIF
      ENDIF
      PRINT " ";
    NEXT
  NEXT
  PRINT
NEXT
