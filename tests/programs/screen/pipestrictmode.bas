REM Under -strict MODE on a pipe is error 4 and changes nothing.
PRINT ;MODE
MODE 7
