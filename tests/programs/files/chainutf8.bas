PRINT "chaining"
CHAIN "prögram.bas"
