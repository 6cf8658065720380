10 REM Stores into array elements, through the element's own statement
20 REM form: every operator, every element type, the indirection after an
30 REM element, and the errors, each of which leaves the element as it was
40 DIM A$(3), B$(1,2), N%(3), F(2), L%(2)
50 A$(1)="abc": A$(2)=A$(1)+"d": A$(3)=A$(2): A$(3)=A$(3): B$(1,2)=LEFT$(A$(2),2)
60 PRINT A$(1);" ";A$(2);" ";A$(3);" ";B$(1,2)
70 A$(1)+="xyz": A$(1)+=A$(1): PRINT A$(1)
80 N%(1)=7: N%(1)+=3: N%(2)=N%(1)*2: N%(2)-=1: N%(3)=2.75: PRINT N%(1);" ";N%(2);" ";N%(3)
90 F(1)=1.5: F(1)+=N%(1): F(2)=F(1)/4: PRINT F(1);" ";F(2)
100 N%(1) AND=6: N%(2) OR=1: N%(3) EOR=3: PRINT N%(1);" ";N%(2);" ";N%(3)
110 N%(2) DIV=4: N%(1) MOD=4: PRINT N%(1);" ";N%(2)
120 DIM M% 16: M%!0=0: L%(1)=M%: L%(1)?2=65: L%(1)!4=&01020304: PRINT ?(M%+2);" ";~M%!4
130 L%(1)?3+=1: PRINT ?(M%+3)
140 LET A$(2)="let": PRINT A$(2)
150 FOR I%=0 TO 3: A$(I%)=STRING$(I%,"=")+A$(I%): NEXT: PRINT A$(0);"|";A$(1);"|";A$(2);"|";A$(3)
160 ON ERROR LOCAL PRINT REPORT$;" ";A$(1): GOTO 180
170 A$(1)=5
180 ON ERROR LOCAL PRINT REPORT$;" ";N%(1): GOTO 200
190 N%(1)="x"
200 ON ERROR LOCAL PRINT REPORT$: GOTO 220
210 A$(4)="no"
220 ON ERROR LOCAL PRINT REPORT$: GOTO 240
230 A$(-1)="no"
240 ON ERROR LOCAL PRINT REPORT$;" ";A$(2): GOTO 260
250 A$(2)="yes" PRINT
260 ON ERROR LOCAL PRINT REPORT$;" ";A$(2): GOTO 280
270 A$(2) "no"
280 ON ERROR LOCAL PRINT REPORT$;" ";LEN(A$(3)): GOTO 300
290 A$(3)=STRING$(255,"a"): REPEAT: A$(3)+=A$(3): UNTIL FALSE
300 ON ERROR LOCAL PRINT REPORT$;" ";LEN(A$(3)): GOTO 320
310 A$(3)=STRING$(40000,"b"): A$(3)=A$(3)+A$(3)
320 ON ERROR LOCAL PRINT REPORT$: GOTO 340
330 A$(1)-="x"
340 ON ERROR LOCAL PRINT REPORT$: GOTO 360
350 B$(1)="x"
360 ON ERROR LOCAL PRINT REPORT$: GOTO 380
370 A$(1)?1=3
380 ON ERROR OFF
390 PROCl: PRINT A$(1)
400 END
410 DEF PROCl: LOCAL A$(): DIM A$(2): A$(1)="local": A$(2)=LEFT$(A$(1),3): A$(1)=A$(2)+A$(1): PRINT A$(1);" ";A$(2): ENDPROC
