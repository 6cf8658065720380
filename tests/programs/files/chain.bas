PRINT "chained"
