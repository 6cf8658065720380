REM Output to a pipe: the start mode is 46 with 80 columns and no rows,
REM only the simple control characters are written, and the other
REM screen codes are dropped with their parameters.
PRINT ;MODE;" ";VDU(1);" ";VDU(2);" ";VDU(3)
VDU 65,7,66,8,67,9,68,10,69,13,70,27,71
VDU 11,12,17,1,19,1,2,0,0,0,20,23,1,0;0;0;0;26,28,0,20,39,0,30,31,1,1
VDU 127,0,1,72,2,3,4,6,14,15,21
PRINT "|"
REM VDU 22 changes nothing at all; MODE takes the mode, writing nothing.
VDU 22,7: PRINT ;MODE
MODE 7: PRINT ;MODE;" ";VDU(1)
REM The text cursor is not followed in a pipe.
PRINT "abc";POS;VPOS
REM A placeholder mode and an empty one are taken as they are.
MODE 54: PRINT ;MODE;" ";VDU(1);" ";COLOUR(0,0,0)
MODE 81: PRINT ;MODE;" ";VDU(1);" ";COLOUR(0,0,0)
REM CLS and MODE set COUNT to 0.
PRINT "abc";: CLS: PRINT ;COUNT
PRINT "abc";: MODE 7: PRINT ;COUNT
