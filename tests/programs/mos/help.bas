10 REM *HELP: the banner and the topics; MOS, OS and HOST list the commands
20 *HELP
30 *HELP os
40 *help Host
50 *HELP MOS
60 *HELP VELMOR
70 *HELP xyz
80 *HELP .anything
90 *HELP WINTITLE
100 REM The window program's own topics have no text here
110 *HELP SOUND
120 *HELP NewMode
