PRINT "found d2/p.bas"
