10 REM CLEAR inside an FN takes the call's frame with it: the body goes on
20 REM after CLEAR, and its "=" is then outside any function
30 PRINT FNc
40 PRINT "not reached"
50 DEF FNc
60 CLEAR
70 PRINT "after clear"
80 =1
