PRINT "lib2"
