10 A%=2147483647: A%+=1: PRINT A%
20 big%=2147483647
30 big%+=1: PRINT big%
40 PRINT 2147483647+1
50 A%=7: A% DIV= 2: PRINT A%
60 A%=7: A% MOD= -2: PRINT A%
70 n%=-7: n% DIV= 2: PRINT n%
80 n%=-7: n% MOD= 2: PRINT n%
90 x=7.9: x DIV= 2: PRINT x
100 x=7.9: x AND= 3: PRINT x
110 x=-7.5: x MOD= 4: PRINT x
120 x=1.5: x+=1: PRINT x
130 x-=0.25: PRINT x
150 y%=6: y% AND= 3: PRINT y%
160 y% OR= 8: PRINT y%
170 y% EOR= 15: PRINT y%
180 y% -= 10: PRINT y%
190 y% += 2.9: PRINT y%
200 B%=-2147483648: B%-=1: PRINT B%
210 z=3: z OR= 4.7: PRINT z
