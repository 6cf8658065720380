10 REM Items of every form: expressions, quoted and unquoted strings
20 READ X,S$,T$
30 PRINT X;"|";S$;"|";T$;"|"
40 DATA 1+1,"a""b",c
50 REM Numeric items are expressions, converted to the target's type
60 N%=21
70 READ A%,B,C,D%,E
80 DATA 2.9, &FF , N%*2 ,-7.5, PI/2
90 PRINT A%;" ";B;" ";C;" ";D%;" ";E
100 REM Quoted items drop what follows the closing quote; unquoted ones
110 REM keep inner and trailing blanks; empty items are empty strings
120 READ P$,Q$,R$,U$
130 DATA  "x, y" junk , p  q  ,,
140 PRINT "[";P$;"][";Q$;"][";R$;"][";U$;"]"
150 REM A DATA line met in execution is stepped over whole: all of it is data
160 DATA skip:PRINT "never"
170 REM Items into memory: a byte takes the low 8 bits, $ gets a CR
180 DIM M% 40
190 READ Z$,$M%,M%?20,M%!24,|(M%+28)
200 DATA a""b c ,300,-2,0.25
210 PRINT Z$:PRINT $M%;"|";M%?20;" ";M%!24;" ";|(M%+28);" ";M%?4
220 REM READ alone reads nothing; the next READ goes on to the next line
230 READ
240 READ V,W$
250 DATA 5
260 DATA "last"
270 PRINT V;" ";W$
280 REM Into a string array element and an integer array element
290 DIM L$(2),K%(1)
300 READ L$(2),K%(1)
310 DATA "el",12.99
320 PRINT L$(2);K%(1)
330 REM An item may call an FN that reads DATA of its own
340 RESTORE 390:READ F,G:PRINT F;" ";G
350 END
360 DEF FNnext:LOCAL v
370 LOCAL DATA
380 RESTORE 400:READ v
385 RESTORE DATA
387 =v*10
390 DATA FNnext+1,5
400 DATA 7
