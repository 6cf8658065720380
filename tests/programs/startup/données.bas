10 REM A program whose name has bytes above 127 loads and knows its name
20 PRINT ARGV$(0)
