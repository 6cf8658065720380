REM Under -strict a screen code the plain stream cannot show is refused;
REM the bell and line ends still pass.
PRINT "before";CHR$(7)
PRINT "clear";CHR$(12);"not shown"
PRINT "not reached"
