10 REM An ON ERROR LOCAL set in an FN that has returned traps nothing later
20 X=FNa
30 PRINT FNb(7)
40 END
50 DEF FNa
60 ON ERROR LOCAL =1
70 =2
80 DEF FNb(p)
90 ERROR 1,"x"
