PRINT "name kept"
