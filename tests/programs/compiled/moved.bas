10 REM Compiled expressions whose variables move (CLEAR, then the same names
20 REM made in another order), whose text is tokenised again into the same
30 REM buffer (EVAL), and the types of their results.
35 q%=0:GOTO 40
40 a%=3:b%=4:c=0.5:d=2
45 IF 0 THEN 40
50 FOR k%=1 TO 4:r%=a%*b%+k%*(a%-b%):s=c*d+k%/(d+c):PRINT r%;" ";s:NEXT
60 IF q%=0 THEN CLEAR:q%=1:z=1:d=20:c=5:b%=40:a%=30:GOTO 45
70 DIM e$(5):e$(1)="1+2*3-4":e$(2)="7 DIV 2+3":e$(3)="1.5*2+0.25":e$(4)="(2+3)*(4+5)":e$(5)="9 MOD 4-1/4"
80 FOR k%=1 TO 5:FOR j%=1 TO 3:PRINT EVAL(e$(k%));" ";:NEXT:PRINT:NEXT
90 FOR k%=1 TO 3:i%=k%*4+k%:f=k%*4+k%/2:PRINT i%;" ";f;" ";i%+i%*1;" ";f+f*1;" ";(k%+1)/(k%+1)*2:NEXT
100 FOR k%=1 TO 3:PRINT ~(k%*&10000000+&FFFFFF);" ";STR$(k%*0.5+k%);" ";LEN(STR$(k%*3+1)):NEXT
