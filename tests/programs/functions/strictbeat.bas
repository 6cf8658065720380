5 REM In strict mode the text programs refuse the musical clock.
10 PRINT ADVAL 3
20 PRINT BEAT
