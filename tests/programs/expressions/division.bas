10 PRINT ;7/2;" ";6/3;" ";-7 DIV 2;" ";-7 MOD 2;" ";7 DIV -2;" ";7 MOD -2;" ";-7.5 DIV 2
20 PRINT 1/3
30 PRINT 1/0
40 PRINT "not reached"
