10 PRINT "ran"
