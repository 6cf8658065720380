PRINT "library loaded first"
