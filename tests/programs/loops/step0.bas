REM A step of 0 would never end the loop.
FOR I%=1 TO 10 STEP 0
PRINT "not reached"
