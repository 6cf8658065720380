REM WHEN lists with several values, numbers of both kinds, strings, a
REM nested CASE inside a WHEN body, and a second OTHERWISE that replaces
REM the first as the default.
FOR i% = 0 TO 6
  CASE i% OF
    WHEN 1, 2, 3.0 : PRINT "small ";
    WHEN 4
      CASE i% * 2 OF
        WHEN 8 : PRINT "eight ";
        OTHERWISE PRINT "inner other ";
      ENDCASE
    OTHERWISE PRINT "first other ";
    WHEN 5 : PRINT "five ";
    OTHERWISE
      PRINT "second other ";
  ENDCASE
NEXT
PRINT
s$ = ""
FOR n = 1 TO 4
  s$ += "a"
  CASE s$ + "" OF
    WHEN "a", "aa" : PRINT "1-2 ";
    WHEN "aaa" : PRINT "3 ";
    WHEN "aaaa" : PRINT "4 ";
  ENDCASE
NEXT
PRINT
CASE 2.5 OF
  WHEN 2 : PRINT "wrong"
ENDCASE
PRINT "no match, no OTHERWISE: after ENDCASE"
