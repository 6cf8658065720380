10 PRINT "last"
