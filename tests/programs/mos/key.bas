10 REM *KEY reads its string with the bar escapes; *SHOW writes it back
30 *KEY 1 "LIST|M"
40 *SHOW 1
50 *KEY 3 "abc|"
60 *SHOW 3
70 *Key4 hello "there"
80 *KEY 5 "a""b"
90 *KEY 6,|@|[|{|?|!A|!|||||"|1|m|
100 *KEY 7 "x"" y"
110 *KEY 8 "|!|!|""
120 *KEY 9 ab|"c" "
130 *KEY 15   ,   spaced
140 FOR k%=4 TO 9:OSCLI "SHOW "+STR$k%:NEXT
150 *show 15
160 *KEY 4
170 *SHOW   4  
180 PROCtry("KEY 16 x"):PROCtry("KEY 2 ""abc"):PROCtry("KEY"):PROCtry("KEY 256")
190 PROCtry("KEY x"):PROCtry("SHOW 16"):PROCtry("SHOW 1 x"):PROCtry("SHOW x")
200 PROCtry("KEY 2 """):PROCtry("SHOW 2")
210 *KEY 3
220 *SHOW
230 REM the same star command in a loop reads the same line every time
240 FOR i%=1 TO 2:*KEY 2 "a|Mb"
250 *SHOW 2
260 NEXT
270 END
1000 DEF PROCtry(c$)
1010 ON ERROR LOCAL PRINT "*";c$;" -> ";ERR;" ";REPORT$:ENDPROC
1020 OSCLI c$
1030 ENDPROC
