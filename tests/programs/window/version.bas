10 REM The window program names its host as the text programs do, in the
20 REM version line and from Tarvik_Version, whose R5 is 1 here
30 OSCLI "SPOOL "+ARGV$(1)
40 SYS "Tarvik_Version" TO a%,b%,c%,d%,v$,f%
50 PRINT a%;" ";b%;" ";c%;" ";d%;" ";v$;" ";f%
60 *HELP xyz
70 *SPOOL
