10 REM WAIT with no delay, a negative one or a short one returns; WAIT alone waits for the frame
20 WAIT 0:WAIT -5:WAIT 3:WAIT 1.5:PRINT "waited"
30 WAIT:PRINT "after"
40 ON ERROR PRINT ERR;:REPORT:PRINT:END
50 WAIT "x"
