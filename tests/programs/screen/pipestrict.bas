REM Under -strict a screen code on a pipe is error 4; the simple control
REM characters before it are written.
VDU 65,7,10
VDU 31,1,1
PRINT "not reached"
