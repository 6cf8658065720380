10 REM EVAL tokenises its string: the executable part of a short text
20 REM can pass the longest line.  Each kind of item ends a text that
30 REM fits, then blanks before it push it over the limit a byte at a
40 REM time.
50 a=1: abc=2: a1%=3: A%=5
60 ON ERROR LOCAL PRINT "  error ";ERR;" ";REPORT$: GOTO 100
70 READ kind$, unit$, last$, n%
80 IF kind$="" THEN END
90 PRINT kind$: pad%=0
100 IF pad%>9 THEN 70
110 s$=STRING$(n%, unit$)+STRING$(pad%, " ")+last$: pad%+=1
120 PRINT pad%-1;" ";LEN(s$);" ";EVAL(s$)
130 GOTO 100
200 DATA names, a+, a, 112
210 DATA longer names, abc+, abc, 91
220 DATA integer names, a1%+, a1%, 91
230 DATA static variables, A%+, A%, 169
240 DATA small integers, 7+, 7, 202
250 DATA zero and one, 1+0+, 1, 126
260 DATA nine digits, 123456789+, 123456789, 62
270 DATA ten digits, 1234567890+, 1234567890, 59
280 DATA five byte integers, 300+, 300, 100
290 DATA keyword operators, 1AND, 1, 253
300 DATA mixed, a+7-, a, 72
310 DATA fractions, 12.5+, 12.5, 67
320 DATA exponents, 1E2+, 1E2, 72
330 DATA small e, 2e1+, 2e1, 72
340 DATA plus signs, +, 1, 507
350 DATA brackets, (1)+, (1), 126
360 DATA strings, """x""+", """y""", 100
370 DATA joined operators, 1<>0OR, 1, 126
380 DATA "", "", "", 0
