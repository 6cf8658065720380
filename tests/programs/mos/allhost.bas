10 REM With -nostar every star command goes to the host, the built-in ones
20 REM included
30 DIM r$(3)
40 OSCLI "FX 0" TO r$(),n%:PRINT n%;" ";(INSTR(r$(1),"not found")>0)
50 OSCLI "HELP" TO r$(),n%:PRINT n%;" ";(INSTR(r$(1),"not found")>0)
60 *echo still runs
