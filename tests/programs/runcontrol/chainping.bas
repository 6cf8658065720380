10 REM two programs CHAIN each other 20000 times; the static integers carry the count
20 C%=C%+1
30 IF C%<20000 THEN CHAIN "chainpong.bas"
40 PRINT "ping ";C%
