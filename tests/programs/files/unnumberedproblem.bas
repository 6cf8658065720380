PRINT "before"
PRINT "a";(1
PRINT "not reached"
