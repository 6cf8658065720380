10 REM runaway recursion ends with the stack-overflow error, not a crash,
20 REM even when the BASIC stack is far larger than the native one
30 PRINT FNfib(20)
40 PRINT FNr(1)
50 DEF FNfib(n%) IF n%<2 THEN =n% ELSE =FNfib(n%-1)+FNfib(n%-2)
60 DEF FNr(n)=FNr(n+1)+1
