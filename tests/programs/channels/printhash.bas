10 REM PRINT# writes tagged items; INPUT# reads every kind back, five-byte
20 REM reals too.  The bytes are shown in hexadecimal as BGET# reads them.
30 F%=OPENOUT "printhash.tmp"
40 PRINT#F%,1,1.0,"AB",""
50 PRINT#F%
60 PRINT#F%,STRING$(298,"x")+"yz",-1,-2.5E-300,&80000000,STRING$(255,"s")
70 PTR#F%=0:PROCdump(20):PRINT
80 PROCdump(10):PTR#F%=20+5+298:PROCdump(2):PRINT
90 PTR#F%=0:INPUT#F%,I%,R,S$,E$,L$,J%,X,K%,T$
100 PRINT I%;" ";R;" ";S$;" [";E$;"] ";LEN L$;" ";RIGHT$(L$,3);" ";J%;" ";X;" ";K%;" ";LEN T$
110 PRINT EOF#F%
120 REM Numbers go into integer, real, ?, ! and | targets; strings into $
130 DIM B% 40
140 PTR#F%=0:INPUT#F%,B%?0,|(B%+5),$(B%+13),$(B%+20),L$,B%!1
150 PRINT B%?0;" ";B%!1;" ";|(B%+5);" ";$(B%+13);" ";B%?15;" ";B%?20
160 REM Numbers take the type of their target: 1 into a real, 1.0 into an integer
170 PTR#F%=0:INPUT#F%,R,I%:PRINT R;" ";I%
180 CLOSE#F%
190 REM Five-byte reals, written byte by byte: 1, -1, 0.5, 10, 0 and -PI
200 F%=OPENOUT "printhash.tmp"
210 FOR N%=1 TO 36:READ B%:BPUT#F%,B%:NEXT
220 PTR#F%=0:INPUT#F%,A,B,C,D,E,P
230 PRINT A;" ";B;" ";C;" ";D;" ";E;" ";P
240 CLOSE#F%
250 OSCLI "rm printhash.tmp"
260 END
270 DATA &80,0,0,0,0,&81, &80,0,0,0,&80,&81, &80,0,0,0,0,&80, &80,0,0,0,&20,&84, &80,0,0,0,0,0
280 DATA &80,&A2,&DA,&0F,&C9,&82
290 DEF PROCdump(N%)
300 LOCAL I%:FOR I%=1 TO N%:PRINT ;RIGHT$("0"+STR$~BGET#F%,2);" ";:NEXT
310 ENDPROC
