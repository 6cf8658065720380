10 REM What a call saved goes back newest first when it ends: LOCALs of one
20 REM variable saved twice, a parameter that is LOCAL too, mixed kinds.
30 a%=1: b%=2: c=3.5: s$="s"
40 PROCtwice(10): PRINT a%;" ";b%;" ";c;" ";s$
50 PRINT FNmixed(20);" ";a%;" ";b%;" ";c;" ";s$
60 PRINT FNdeep(3);" ";a%
70 PROCinner: PRINT a%;" ";b%
80 END
90 DEF PROCtwice(a%)
100 LOCAL b%: b%=a%+1: LOCAL a%: a%=7
110 LOCAL c, s$, b%: c=9: s$="t": b%=8
120 PRINT a%;" ";b%;" ";c;" ";s$
130 ENDPROC
140 DEF FNmixed(b%)
150 LOCAL a%: LOCAL c: a%=b%*2: c=a%/4: LOCAL b%
160 =a%+c
170 DEF FNdeep(n%)
180 LOCAL a%: a%=n%
190 IF n%=0 THEN =0
200 =FNdeep(n%-1)+a%
210 DEF PROCinner
220 LOCAL a%: a%=5: PROCtwice(a%): PRINT a%;
230 ENDPROC
