10 REM A small workspace puts the teletext window at &7C00, past its end
20 MODE 7
30 SYS "Tarvik_GetVideoDriver" TO ,,,,T%
40 ?T%=65: T%!1=&44434241: $(T%+40)="HELLO"
50 A%=?T%: B%=T%?3: C%=?(T%+1000): D%=T%?44: E%=T%?45
60 ?(T%+1000)=66: F%=?(T%+1000)
70 ON ERROR G$=REPORT$: GOTO 90
80 ?(T%+1024)=1
90 ON ERROR OFF
100 OSCLI "SPOOL "+ARGV$(1)
110 PRINT ~T%;" ";A%;" ";B%;" ";C%;" ";D%;" ";E%;" ";F%;" ";G$
120 *SPOOL
