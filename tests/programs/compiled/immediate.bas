a%=5:b%=7
FOR k%=1 TO 4:x%=a%*k%+b%-1:NEXT:PRINT x%
FOR k%=1 TO 4:x%=a%-k%*b%+2:NEXT:PRINT x%
FOR k%=1 TO 4:x%=(a%+k%)*(b%-k%):NEXT:PRINT x%
FOR k%=1 TO 4:y=a%/k%+b%*0.5:NEXT:PRINT y
CLEAR
b%=2:a%=9
FOR k%=1 TO 4:x%=a%*k%+b%-1:NEXT:PRINT x%
FOR k%=1 TO 4:x%=a%-k%*b%+2:NEXT:PRINT x%
