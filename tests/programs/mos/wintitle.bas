10 REM *WINTITLE writes the terminal's title sequence; with no title it
20 REM prints its syntax; *HELP WINTITLE describes it
30 *WINTITLE  My window  
40 *wintitle
50 *WinTitle Second
60 OSCLI "WINTITLE third"
70 *HELP WINTITLE
