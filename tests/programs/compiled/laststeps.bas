10 REM Each integer operator as the last step of a compiled expression,
20 REM in both forms: a pair of plain operands in brackets, and a plain
30 REM operand after another step.  Every pair of the table runs through
40 REM the same statements, so that their compiled forms run, and give up
50 REM where the evaluator must do the work (a result too big, a zero
60 REM divisor, the quotient that does not fit, the legacy switch).
70 ON ERROR PRINT "ERR ";ERR;" ";REPORT$;" at ";ERL;" pass ";i%;" ";j%:GOTO 90
80 DIM v%(5): v%()=0,1,-1,7,2147483647,-2147483648: c%=0
90 e%+=1: IF e%>9 THEN END
100 ON e% GOTO 200,300,400,500,600,700,800,900,1000
110 END
200 FOR i%=0 TO 5: a%=v%(i%): FOR j%=0 TO 5: b%=v%(j%)
210 r=(a%+b%): s=(c%+a%)+b%: t=(a%-b%): u=(c%+a%)-b%: w=(a%*b%): x=(c%+a%)*b%
220 PRINT r;" ";s;" ";t;" ";u;" ";w;" ";x
230 NEXT: NEXT: GOTO 90
300 FOR i%=0 TO 5: a%=v%(i%): FOR j%=0 TO 5: b%=v%(j%)
310 r%=(a%<<b%): s%=(c%+a%)<<b%: t%=(a%>>>b%): u%=(c%+a%)>>>b%: w%=(a%>>b%): x%=(c%+a%)>>b%
320 PRINT r%;" ";s%;" ";t%;" ";u%;" ";w%;" ";x%;
330 r%=(a% AND b%): s%=(c%+a%) AND b%: t%=(a% OR b%): u%=(c%+a%) OR b%: w%=(a% EOR b%): x%=(c%+a%) EOR b%
340 PRINT " ";r%;" ";s%;" ";t%;" ";u%;" ";w%;" ";x%
350 NEXT: NEXT: GOTO 90
400 FOR i%=0 TO 5: a%=v%(i%): FOR j%=0 TO 5: b%=v%(j%)
410 r%=(a%=b%): s%=(c%+a%)=b%: t%=(a%<>b%): u%=(c%+a%)<>b%: w%=(a%>b%): x%=(c%+a%)>b%
420 PRINT r%;s%;t%;u%;w%;x%;
430 r%=(a%<b%): s%=(c%+a%)<b%: t%=(a%>=b%): u%=(c%+a%)>=b%: w%=(a%<=b%): x%=(c%+a%)<=b%
440 PRINT r%;s%;t%;u%;w%;x%
450 NEXT: NEXT: GOTO 90
500 REM DIV and MOD by every divisor of the table but 0 and -1, then by -1
510 FOR i%=0 TO 5: a%=v%(i%): FOR j%=1 TO 5: b%=v%(j%-(j%=2)*2)
520 r%=(a% DIV b%): s%=(c%+a%) DIV b%: t%=(a% MOD b%): u%=(c%+a%) MOD b%
530 PRINT r%;" ";s%;" ";t%;" ";u%
540 NEXT: NEXT
550 FOR i%=0 TO 4: a%=v%(i%): FOR j%=1 TO 3: r%=(a% MOD -1): s%=(c%+a%) DIV -1: PRINT r%;" ";s%;" ";: NEXT: PRINT: NEXT
560 GOTO 90
600 REM DIV and MOD by constants, in both forms, as assignments and subscripts
610 FOR i%=0 TO 5: a%=v%(i%): FOR j%=1 TO 3
620 PRINT (a% DIV 7);" ";(c%+a%) DIV -7;" ";(a% MOD 65537);" ";(c%+a%) MOD -65537;" ";(a% DIV -2147483648);" ";(c%+a%) MOD -2147483648;" ";(a% DIV 2);" ";(c%+a%) MOD 2;
630 r%=(a% DIV 1): s%=(c%+a%) MOD 1: t%=(a% MOD 2147483647): PRINT " ";r%;" ";s%;" ";t%;" ";v%(1+(a% MOD 4+4) MOD 4);" ";v%((c%+a%) AND 3)
640 NEXT: NEXT: GOTO 90
700 REM a zero divisor on the fourth pass of each form
710 a%=7: FOR i%=3 TO 0 STEP -1: b%=v%(i%): r%=(a% DIV b%): PRINT r%: NEXT
720 GOTO 90
800 FOR i%=3 TO 0 STEP -1: b%=v%(i%): r%=(c%+7) MOD b%: PRINT r%: NEXT
810 GOTO 90
900 REM the quotient that does not fit, through variables
910 RESTORE 930: a%=v%(5): FOR i%=0 TO 3: READ b%: r%=(c%+a%) DIV b%: PRINT r%: NEXT
920 GOTO 90
930 DATA 7,1,7,-1
1000 REM the legacy switch wraps + and - but not *
1010 SYS &140006,1
1020 FOR i%=0 TO 5: a%=v%(i%): FOR j%=4 TO 5: b%=v%(j%)
1030 r=(a%+b%): s=(c%+a%)-b%: t=(a%*b%): PRINT r;" ";s;" ";t
1040 NEXT: NEXT
1050 SYS &140006,0
1060 GOTO 90
