10 REM calls made from the prompt: an FN's own ON ERROR LOCAL works there;
20 REM a PROC's has no restart point of the run to resume through, so its
30 REM error is reported (and input from a pipe ends at the report)
40 DEF FNs: ON ERROR LOCAL =-1
50 =1/0
60 DEF PROCq: ON ERROR LOCAL PRINT "handled": ENDPROC
70 X=1/0: ENDPROC
