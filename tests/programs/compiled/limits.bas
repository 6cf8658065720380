10 REM Expressions of plain operands run many times, so that their compiled
20 REM form runs, at the edges where it must leave the work to the evaluator.
30 ON ERROR PRINT "ERR ";ERR;" ";REPORT$;" at ";ERL;" pass ";k%:GOTO 40
40 e%+=1:IF e%>13 THEN END
45 ON e% GOTO 100,150,200,300,400,500,600,700,800,900,1000,1100,1200
50 END
100 a%=2147483640:b%=1
110 FOR k%=1 TO 12:c%=a%+b%*k%+0:PRINT c%;:NEXT:PRINT
125 GOTO 40
150 a%=-2147483640:b%=1
155 GOTO 130
130 FOR k%=1 TO 12:c%=a%-b%*k%-0:PRINT c%;:NEXT:PRINT
140 GOTO 40
200 a%=46340:FOR k%=1 TO 6:x=a%*(a%+k%-3)+0:PRINT x;" ";:NEXT:PRINT
210 GOTO 40
300 a%=&80000003:b%=-1:FOR k%=1 TO 5:PRINT (a%-k%+1) DIV b%*1:NEXT
310 GOTO 40
400 a%=&80000003:b%=-1:FOR k%=1 TO 5:PRINT (a%-k%+1) MOD (b%+k%-k%):NEXT
410 GOTO 40
500 a%=7:FOR k%=0 TO 6:PRINT a%*3 DIV (3-k%)+1:NEXT
510 GOTO 40
600 a%=7:FOR k%=-3 TO 3:PRINT (a%+1)/(k%*2)+0.5:NEXT
610 GOTO 40
700 a%=-5:FOR k%=0 TO 3:FOR s%=30 TO 33:PRINT a%+k% << s%+0;" ";a%+k% >> (s%+0);" ";(a%-k%) >>> s%*1;" ";:NEXT:PRINT:NEXT
710 FOR k%=0 TO 3:s%=255+k%:PRINT (1+k%) << s%-0;" ";(-1-k%) >> s%+0:NEXT
720 GOTO 40
800 FOR k%=1 TO 5:a%=k%-3:PRINT (a%<1)+(a%>1)*2;" ";a%+1<>1 AND a%>=-1 OR a%<=-2 EOR -1:NEXT
805 FOR k%=1 TO 5:a%=k%-3:IF a%+0=0=0 THEN PRINT "T" ELSE PRINT "F"
806 NEXT
810 FOR k%=1 TO 5:a%=k%-3:PRINT 1<a%=a%:NEXT
820 GOTO 40
900 f=1.5:FOR k%=1 TO 6:g=f*k%/(k%-4)+f:PRINT g;" ";:NEXT:PRINT
910 GOTO 40
1000 f=2147483647.5:FOR k%=1 TO 5:PRINT (f-k%) AND 255+0:NEXT
1010 GOTO 40
1100 FOR k%=1 TO 5:i%=k%*2:f=k%/2:PRINT i%+i%*2;" ";i%/2+0;" ";f+f*2;" ";-i%-(i%);" ";-f*+f:NEXT
1110 FOR k%=1 TO 5:PRINT -(k%*&40000000)-1;" ";-(-k%):NEXT
1120 GOTO 40
1200 FOR k%=1 TO 4:PRINT ((((k%+1)*2-3)*(k%-1))-((k%+2)*(k%+3)-(k%*(k%-(k%+1)))));" ";:NEXT:PRINT
1210 FOR k%=1 TO 4:x=((((k%+1.5)*2-3)*(k%-1))-((k%+2)/(k%+3)-(k%*(k%-(k%+1)))))+0:PRINT x;" ";:NEXT:PRINT
1220 GOTO 40
