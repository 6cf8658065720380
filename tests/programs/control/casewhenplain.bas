REM WHEN items of an integer CASE: plain integers, items that go on with
REM an operator, a float item, and a string item, which is refused.
FOR i% = 0 TO 5
  CASE i% OF
    WHEN 1+1 : PRINT "two ";
    WHEN i%-i%+3, 4.0 : PRINT "three or four ";
    WHEN 0, 1 : PRINT "zero or one ";
    OTHERWISE PRINT "other ";
  ENDCASE
NEXT
PRINT
ON ERROR PRINT REPORT$ : END
CASE 1 OF
  WHEN 2, "x" : PRINT "wrong"
ENDCASE
