10 REM A name, its % and $ forms and its array are four variables
20 abc=1.5:abc%=2:abc$="three":DIM abc(1):abc(1)=4
30 PRINT abc;" ";abc%;" ";abc$;" ";abc(1);" ";abc(0)
40 REM Each line from 100 on raises one error with the array's name as a()
50 ON ERROR PRINT ERL;" ";REPORT$:GOTO (ERL+10)
60 DIM a(2,3),b%(4),c$(1)
100 PRINT a(3,0)
110 PRINT a(0,4)
120 b%(-1)=1
130 PRINT a(1)
140 a(1,2,3)=1
150 c$(2)="x"
160 PRINT nope(1)
170 PRINT b%(1,1)
180 DIM d(-1)
190 DIM e(1,1,1,1,1,1,1,1,1,1,1)
200 DIM f(1,1,1,1,1,1,1,1,1,1):PRINT DIM(f())
210 DIM g%(65535,65535)
220 END
