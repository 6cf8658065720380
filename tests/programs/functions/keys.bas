REM GET and INKEY read the piped input; INKEY takes one operand;
REM EOF#0 tells whether a key is waiting.
PRINT EOF#0
PRINT GET
PRINT GET
PRINT INKEY 0+1000
PRINT EOF#0
