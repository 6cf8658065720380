10 REM ARGV$ 0 is the program, then the words after it
20 PRINT ;ARGC;" [";ARGV$ 0;"] [";ARGV$ 1;"] [";ARGV$(ARGC);"]"
30 PRINT ARGV$(ARGC+1)
