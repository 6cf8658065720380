10 REM An untrapped error while a string actual is pending ends the run;
20 REM the exit must not free the text a second time.
30 PRINT FNs("e")
40 DEF FNs(x)=1
