REM POINT TO is not supported by any screen.
POINT TO 10,20
