10 REM *HELP in the window: the SOUND topic beside the others, and the texts
20 REM of the window's own commands
30 OSCLI "SPOOL "+ARGV$(1)
40 *HELP
50 *HELP velmor
60 *HELP Sound
70 FOR I%=1 TO 9:READ T$:OSCLI "HELP "+T$:NEXT
80 *HELP xyz
90 *SPOOL
100 DATA FullScreen,NEWMODE,refresh,ScreenSave,ScreenLoad,Volume,ChannelVoice,Voices,WinTitle
