10 REM BPUT# writes bytes and text: a string that ends the statement gets a
20 REM line feed, one followed by ";" or by another item does not.
30 F%=OPENOUT "bput.tmp"
40 BPUT#F%,"abc"
50 BPUT#F%,"def";
60 BPUT#F%,65,66.7,-190,"g",256+72;"h";"";
70 BPUT#F%,""
80 PRINT EXT#F%;" ";PTR#F%
90 PTR#F%=0:PROCdump
100 REM Written after reading: the bytes land where the reading stopped.
110 PTR#F%=2:PRINT BGET#F%;" ";BGET#F%:BPUT#F%,"XY";:PTR#F%=0:PROCdump
120 CLOSE#F%
130 REM OPENUP reads and writes an existing file
140 F%=OPENUP "bput.tmp":PRINT EXT#F%;" ";BGET#F%:BPUT#F%,"Z";:PRINT BGET#F%:PTR#F%=0:PROCdump
150 CLOSE#F%
160 OSCLI "rm bput.tmp"
170 END
200 DEF PROCdump
210 WHILE NOT EOF#F%:PRINT ;BGET#F%;" ";:ENDWHILE:PRINT
220 ENDPROC
