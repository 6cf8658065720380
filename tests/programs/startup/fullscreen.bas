10 REM -fullscreen is an option of tarvik-sdl only; elsewhere an argument
20 PRINT ARGC;" ";ARGV$(ARGC)
