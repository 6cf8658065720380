10 REM Handles far outside the channel table are refused like any other
20 ON ERROR PRINT REPORT$: n%+=1: IF n%=1 THEN PRINT EOF#2147483647 ELSE END
30 PRINT EOF#-2147483648
