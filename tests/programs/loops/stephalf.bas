REM A step of 0.5 is 0 for an integer control variable.
FOR I%=1 TO 10 STEP 0.5
PRINT "not reached"
