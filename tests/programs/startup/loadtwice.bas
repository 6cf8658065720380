10 PRINT "first"
