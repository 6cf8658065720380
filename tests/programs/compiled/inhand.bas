10 REM Integer assignments whose value is taken in hand: a plain value, one
20 REM operator, a byte or word through an address, and where each falls back.
30 ON ERROR PRINT "ERR ";ERR;" ";REPORT$;" at ";ERL:GOTO 50
40 DIM b% 64:e%=0
50 e%+=1:IF e%>9 THEN END
60 ON e% GOTO 100,200,300,400,500,600,700,800,900
100 x%=0:FOR i%=0 TO 12 STEP 4:!(b%+i%)=i%*&1010101:?(b%+i%+1)=i%+200:NEXT
110 FOR i%=0 TO 12 STEP 4:x%+=?(b%+i%):x%-=!(b%+i%):x%+=?(b%+i%+1):PRINT x%;" ";:NEXT:PRINT
120 y%=!b%:z%=?b%:PRINT y%;" ";z%:y%+=!(b%+4):z%-=?(b%+5):PRINT y%;" ";z%
130 GOTO 50
200 x%=2147483647:y%=1:x%=x%+y%:PRINT x%
300 x%=2147483647:x%+=1:PRINT x%
400 x%=5:x%+=2147483647+1:PRINT x%
500 x%=7:x%=x% DIV 0
600 x%=3:x%+=?(b%-b%-1):PRINT x%
700 x%=3:x%+=?b% ?1
800 x%=-2147483648:x%=x%-1:PRINT x%
900 x%=1:FOR i%=1 TO 4:x%=x%*3-i%:x%+=x% AND 7:x%-=i% EOR 5:x%=i%:x%=-7:x%+=1.5:PRINT x%;" ";:NEXT:PRINT
