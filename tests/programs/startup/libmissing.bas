10 PRINT "not run"
