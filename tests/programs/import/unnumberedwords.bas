REM Lines without numbers in a file are program lines: lower-case words
REM and words that match no keyword are names, never commands.
DIM list(2): list(1)=4: List%=2: PRINT list(1)*List%
ListOfValues$="ok": new=3: run=4: PRINT ListOfValues$;new+run
