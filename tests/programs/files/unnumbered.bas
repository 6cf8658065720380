PRINT "one"
PRINT "two"
  PRINT "three"
