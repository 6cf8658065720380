10 REM *POINTER does nothing; the commands that only the window program
20 REM acts on are accepted; *SCREENSAVE and *SCREENLOAD are refused
30 PROCtry("POINTER"):PROCtry("POINTER 1")
40 PROCtry("FULLSCREEN"):PROCtry("NEWMODE 1 2"):PROCtry("REFRESH on")
50 PROCtry("VOLUME 50"):PROCtry("CHANNELVOICE 1 2"):PROCtry("VOICES")
60 PROCtry("SCREENSAVE x.bmp"):PROCtry("SCREENLOAD x.bmp")
70 END
1000 DEF PROCtry(c$)
1010 ON ERROR LOCAL PRINT "*";c$;" -> ";ERR;" ";REPORT$:ENDPROC
1020 OSCLI c$
1030 PRINT "*";c$;" ok"
1040 ENDPROC
