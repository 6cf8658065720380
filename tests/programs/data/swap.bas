10 REM Numbers are converted to the receiving type
20 A%=1:B=2.7:SWAP A%,B:PRINT A%;" ";B
30 C=-0.5:D%=7:SWAP C,D%:PRINT C;" ";D%
40 REM Memory locations: a byte receives the low 8 bits
50 DIM M% 30
60 ?M%=200:F=1027.9:SWAP ?M%,F:PRINT ?M%;" ";F
70 M%!4=-5:G%=9:SWAP M%!4,G%:PRINT M%!4;" ";G%
80 |(M%+8)=1.5:H%=3:SWAP H%,|(M%+8):PRINT H%;" ";|(M%+8)
90 REM Strings: variables, $ locations and the two mixed
100 P$="left":Q$="right":SWAP P$,Q$:PRINT P$;" ";Q$
110 $(M%+16)="mem":SWAP P$,$(M%+16):PRINT P$;" ";$(M%+16)
120 DIM N% 30:$N%="a longer text":SWAP $(M%+16),$N%:PRINT $(M%+16);"|";$N%
130 REM Elements of arrays
140 DIM S$(2),I%(2):S$(1)="el":I%(2)=4
150 SWAP S$(1),Q$:SWAP I%(2),B:PRINT S$(1);" ";Q$;" ";I%(2);" ";B
160 REM Whole arrays of one type, of different sizes and shapes
170 DIM X%(2),Y%(3,4):X%(2)=22:Y%(3,4)=34
180 SWAP X%(),Y%():PRINT X%(3,4);" ";Y%(2)
190 DIM U$(1),V$(5):V$(5)="five":SWAP U$(),V$():PRINT U$(5)
