10 ON ERROR PRINT "trapped ";ERR: END
20 ERROR 0,"fatal"
