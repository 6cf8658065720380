10 PRINT 1=1=1
20 PRINT "not reached"
