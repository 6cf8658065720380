REM A graphics code is refused with or without -strict: VDU 25 (PLOT)
REM with its five parameter bytes.
PRINT "plot";CHR$(25);CHR$(4);CHR$(0);CHR$(0);CHR$(0);CHR$(0);"not shown"
PRINT "not reached"
