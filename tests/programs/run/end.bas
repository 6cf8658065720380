10 PRINT "before"
20 END
30 PRINT "after"
