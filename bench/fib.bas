10 REM Recursive FN calls: parameter binding, a fresh operator stack and
20 REM restart point per call, and the "=" return.
30 PRINT FNfib(30)
40 END
50 DEF FNfib(n%) IF n%<2 THEN =n% ELSE =FNfib(n%-1)+FNfib(n%-2)
