10 REM Damaged channel data: a long string's length above 65536 is error 60
20 REM before anything is copied, however large; one that runs past the end
30 REM of the file is error 112; an unknown tag is a type mismatch.
40 ON ERROR PRINT ERL;" ";ERR;" ";REPORT$:GOTO (ERL+10)
50 F%=OPENOUT "corrupt.tmp"
100 PROCfile(CHR$1+CHR$1+CHR$0+CHR$1+CHR$0+"abc"):INPUT#F%,S$
110 PROCfile(CHR$1+STRING$(4,CHR$255)+"abc"):INPUT#F%,S$
120 PROCfile(CHR$1+CHR$0+CHR$0+CHR$0+CHR$128+"abc"):INPUT#F%,S$
130 PROCfile(CHR$1+CHR$4+CHR$0+CHR$0+CHR$0+"abc"):INPUT#F%,S$
140 PROCfile(CHR$0+CHR$5+"abc"):INPUT#F%,S$
150 PROCfile(CHR$&40+"abc"):INPUT#F%,N%
160 PROCfile(CHR$&88+"abcdefg"):INPUT#F%,N
170 PROCfile(CHR$&41+"abcd"):INPUT#F%,N%
180 PROCfile(CHR$2+"abcd"):INPUT#F%,S$
190 PROCfile(""):INPUT#F%,S$
200 REM A string of exactly 65536 characters is read whole
210 PROCfile(CHR$1+CHR$0+CHR$0+CHR$1+CHR$0):PTR#F%=5:BPUT#F%,STRING$(65535,"q");:BPUT#F%,"r";:PTR#F%=0
220 INPUT#F%,S$:PRINT LEN S$;" ";RIGHT$(S$,2)
230 REM Into $ the room for the longest string and its CR is checked first:
240 REM 65537 bytes end just before the last byte of the workspace at HIMEM
250 PROCfile(CHR$0+CHR$2+"BA"):INPUT#F%,$(HIMEM-65538):PRINT $(HIMEM-65538)
260 PTR#F%=0:INPUT#F%,$(HIMEM-65537)
270 CLOSE#F%:OSCLI "rm corrupt.tmp"
280 END
300 DEF PROCfile(B$)
310 CLOSE#F%:F%=OPENOUT "corrupt.tmp":BPUT#F%,B$;:PTR#F%=0
320 ENDPROC
