10 PRINT "ab";TAB(5);"c"
20 PRINT "abcdef";TAB(3);"x"
30 PRINT "abcde";TAB(5);"y"
40 PRINT SPC(3);"z"
50 PRINT SPC 2;"w"
60 PRINT "a";SPC(256);"b"
70 PRINT "a";SPC(-1);"b"
80 PRINT "a";TAB(0);"b"
90 PRINT "a";SPC(2)
100 PRINT "a";TAB(3)
110 PRINT TAB(2);1
120 PRINT "ab";SPC(1),"c"
130 PRINT SPC 1+1;"v"
140 PRINT "q";TAB(258);"r"
