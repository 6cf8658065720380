10 REM LEFT$, RIGHT$ and MID$ of a variable's string, of an element and of
20 REM a temporary, with every kind of count: the part is cut where the
30 REM string lies, so it must stay right when the source changes later
40 DIM A$(4), C%(8)
50 C%()=-1,0,1,4,5,6,65536,&7FFFFFFF,-&80000000
60 A$(1)="abcde": A$(2)="": S$="vwxyz"
70 FOR I%=0 TO 8: N%=C%(I%)
80   PRINT N%;":";LEFT$(A$(1),N%);"|";RIGHT$(A$(1),N%);"|";LEFT$(S$+"!",N%);"|";RIGHT$(S$+"!",N%);"|";LEFT$(A$(2),N%);"|";RIGHT$(A$(2),N%)
90   PRINT MID$(A$(1),N%);"|";MID$(A$(1),N%,2);"|";MID$(A$(1),2,N%);"|";MID$(S$+"!",N%,3);"|";MID$(A$(2),N%);"|";MID$(A$(1),N%,N%)
100 NEXT
110 PRINT LEFT$(A$(1));"|";RIGHT$(A$(1));"|";LEFT$(A$(2));"|";RIGHT$(A$(2));"|";LEFT$("q");"|";RIGHT$("q")
120 REM parts stored back into the same element and its neighbours
130 A$(3)=A$(1): A$(3)=LEFT$(A$(3),3): A$(4)=RIGHT$(A$(3),2): A$(3)=MID$(A$(3),2,1)
140 PRINT A$(1);" ";A$(3);" ";A$(4)
150 A$(1)=LEFT$(LEFT$(A$(1),4),2)+RIGHT$(MID$(A$(1),2),1): PRINT A$(1)
160 REM an FN in the count changes the source: the part is of the old text
170 T$="0123456789": PRINT LEFT$(T$,FNc(3));" ";T$
180 T$="0123456789": PRINT RIGHT$(T$,FNc(4));" ";T$
190 T$="0123456789": PRINT MID$(T$,FNc(2),FNc(3));" ";T$
200 A$(2)="klmnop": PRINT LEFT$(A$(2),FNe(2));" ";A$(2)
210 REM a part kept in a PROC argument while its variable changes
220 T$="abcdefgh": PROCp(LEFT$(T$,3),MID$(T$,4,2))
230 A$(0)=RIGHT$(A$(1),0): PRINT "[";A$(0);"]";LEN(A$(0))
240 ON ERROR LOCAL PRINT REPORT$: GOTO 260
250 PRINT LEFT$(A$(1),2,3)
260 ON ERROR LOCAL PRINT REPORT$: GOTO 280
270 PRINT LEFT$(3,2)
280 ON ERROR LOCAL PRINT REPORT$: GOTO 300
290 PRINT MID$(A$(1),"x")
300 ON ERROR LOCAL PRINT REPORT$: GOTO 320
310 PRINT RIGHT$(A$(5),1)
320 END
330 DEF FNc(n%): T$="ZZ": =n%
340 DEF FNe(n%): A$(2)="": =n%
350 DEF PROCp(a$,b$): T$="": PRINT a$;" ";b$;" ";T$: ENDPROC
