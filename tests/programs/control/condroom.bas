10 REM A condition taken without the stack still makes the room check of
20 REM the push it saves: the recursion runs out of room at the IF.
30 PROCr(1)
40 DEF PROCr(n%)
50 LOCAL a%
60 IF n% THEN 70
70 PROCr(n%+1)
