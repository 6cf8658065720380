10 REM Integer constants of up to nine digits are converted by the
20 REM tokeniser itself; longer ones, and digits that a fraction or an
30 REM exponent follows, go to the number reader.
40 PRINT 0;" ";1;" ";2;" ";256;" ";257;" ";65535;" ";999999999
50 PRINT 1000000000;" ";2147483647;" ";2147483648;" ";00000000001;" ";0000000007
60 PRINT 12.5;" ";12.;" ";.5;" ";12E1;" ";12e1;" ";12E+1;" ";12E-1;" ";3e0
70 e=2: E=3: PRINT 12 E;" ";7-e;" ";7-E
80 PRINT &FF;" ";%101;" ";&7FFFFFFF;" ";-2147483648
90 IF 0 THEN PRINT 1ELSE PRINT 2
100 PRINT 4MOD3;" ";9DIV2;" ";1AND3;" ";5OR2;" ";6EOR3
110 A%=12: B%=A%*10+3: PRINT B%
120 ON ERROR PRINT REPORT$: END
130 PRINT 1E400
