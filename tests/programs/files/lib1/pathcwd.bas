PRINT "lib1"
