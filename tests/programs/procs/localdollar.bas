10 REM LOCAL $ puts back what it changed: the text and its CR, or the one
20 REM byte of a location with no CR in reach (which reads as empty)
30 DIM blk% 6, A%(10)
40 $blk%="abc": PROCl: PRINT $blk%
50 FOR i%=0 TO 6: blk%?i%=65: NEXT
60 PROCl: PRINT "A%(5) after return: ";A%(5);" ";blk%?0
70 END
80 DEF PROCl
90 LOCAL $blk%
100 A%(5)=99: PRINT "inside: [";$blk%;"]"
110 ENDPROC
