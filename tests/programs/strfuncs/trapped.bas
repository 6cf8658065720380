10 REM An error trapped inside an FN that EVAL called leaves EVAL able to resume
20 PRINT "<";EVAL("FNt");">";" after"
30 PRINT "<";EVAL("EVAL(""FNt"")+1");">"
40 PRINT "<";EVAL("FNt+EVAL(""FNt"")");">";REPORT$
50 ON ERROR PRINT REPORT$;" ";ERR: END
60 PRINT EVAL("EVAL(""1+"")")
70 END
80 DEF FNt
90 LOCAL X
100 ON ERROR LOCAL =7
110 X=1/0
120 =1
