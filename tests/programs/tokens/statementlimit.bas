10 REM EVAL tokenises statement items as well as expressions: each text
20 REM below is made one repeat longer until its tokenised form passes the
30 REM longest line.  Printed: the text, the repeats and the length where
40 REM that happens, and what the last text that fitted gave.
50 ON ERROR LOCAL last$="error "+STR$ERR+" "+REPORT$: GOTO 120
60 READ name$: IF name$="" THEN END
70 unit$=name$: IF name$="token" THEN unit$=CHR$&E7
80 k%=0: fitted$=""
90 k%+=1: s$=STRING$(k%, unit$)
100 last$="no value": v=EVAL(s$)
110 last$="value "+STR$v
120 IF INSTR(last$, "longer")=0 THEN fitted$=last$: IF k%<1100 THEN 90
130 PRINT name$;" ";k%;" ";LEN(s$);" ";fitted$
140 GOTO 60
200 DATA IF1, a:, GOTO1, "GOTO1,", .5:, PROC, """"":", E., "P.""x""", token
210 DATA 1:, "ON1GOTO1,2,", CASE, ELSE, WHILE, "TRACEPROC", a%=1:, d%=257:
220 DATA ""
