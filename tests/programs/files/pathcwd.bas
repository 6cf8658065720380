PRINT "current directory"
