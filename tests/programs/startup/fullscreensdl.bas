10 REM tarvik-sdl takes -fullscreen as its option, not an argument; its
20 REM output is in the window, so the answer is the exit status
30 IF ARGC=0 AND ARGV$(0)="fullscreensdl.bas" THEN QUIT 7
40 QUIT 1
