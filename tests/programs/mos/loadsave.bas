10 REM *SAVE writes a range of memory (end address inclusive, or +length),
20 REM *LOAD reads a file back; both check the whole range first
30 DIM d$(1):OSCLI "mktemp -d" TO d$():OSCLI "CD "+d$(1)
40 DIM b% 15, c% 15
50 FOR i%=0 TO 15:b%?i%=65+i%:c%?i%=46:NEXT
60 OSCLI "SAVE f "+STR$~b%+" +A"
70 */od -An -c f
80 OSCLI "LOAD f "+STR$~(c%+2)
90 PROCshow
100 OSCLI "save	g  "+STR$~b%+" "+STR$~(b%+3)
110 */od -An -c g
120 *SAVE e 1000 FFF
130 *SAVE e2 1000 +0
140 */wc -c e e2
150 PROCtry("SAVE f 0 FFFFFFFF")
160 PROCtry("SAVE f FFFFFFF0 +20")
170 PROCtry("SAVE f 100000000 +1")
180 PROCtry("SAVE f "+STR$~b%+" +1000000")
190 */wc -c f
200 PROCtry("SAVE /dev/full "+STR$~b%+" +10")
210 *SAVE no/such/dir/x 0 +1
220 */head -c 1000000 /dev/zero >big
230 PROCtry("LOAD big "+STR$~c%)
240 PROCtry("LOAD f "+STR$~PAGE)
250 PROCtry("LOAD f FFFFFFFC")
260 PROCshow
270 *CD /
280 OSCLI "rm -r "+d$(1)
290 END
1000 DEF PROCtry(c$)
1010 ON ERROR LOCAL PRINT "*";LEFT$(c$,4);" -> ";ERR;" ";REPORT$:ENDPROC
1020 OSCLI c$
1030 ENDPROC
1100 DEF PROCshow
1110 FOR i%=0 TO 15:PRINT CHR$(c%?i%);:NEXT:PRINT
1120 ENDPROC
