10 REM A text the tokeniser warns about is not an expression: EVAL and
20 REM READ raise the error the warning stands for, never END's value
30 DATA "(1", "1)", """abc", "&", "%", "(1)+2"
40 FOR I%=1 TO 6
50   READ T$
60   PRINT T$;" -> ";FNeval(T$)
70 NEXT
80 RESTORE 200
90 PRINT FNread
100 PRINT FNread
110 END
120 DEF FNeval(T$)
130 ON ERROR LOCAL =REPORT$+" "+STR$ERR
140 =STR$EVAL(T$)
150 DEF FNread
160 LOCAL X
170 ON ERROR LOCAL =REPORT$
180 READ X
190 =X
200 DATA (2+1)*2, (1
