10 REM SUM, SUM LEN, MOD and DIM() of arrays, then their errors.
20 DIM A%(2),B$(1),F(1,1),C%(1),D(3,4,5),S$(1)
30 A%(0)=1:A%(1)=2:A%(2)=3
40 B$(0)="AB":B$(1)="C"
50 F(0,0)=0.5:F(0,1)=1.5:F(1,0)=2.5:F(1,1)=3.5
60 C%(0)=2147483647:C%(1)=1
65 X=1
70 S$(0)=STRING$(40000,"x"):S$(1)=STRING$(25537,"y")
80 PRINT SUM A%();" ";SUM(A%());" ";SUM LEN B$();" ";SUM B$();" ";SUM F()
90 PRINT SUM C%();" ";MOD A%()=SQR 14;" ";MOD(F())
100 PRINT DIM(A%());" ";DIM(A%(),1);" ";DIM(D());" ";DIM(D(),2);" ";DIM(D(),3)
110 PRINT SUM LEN S$()
200 ON ERROR PRINT REPORT$:GOTO 210
210 READ E$:IF E$="" THEN END
220 PRINT E$;": ";EVAL(E$)
230 GOTO 210
300 DATA SUM Q%(),SUM X,SUM 1,SUM LEN A%(),MOD B$(),DIM A%()
320 DATA "DIM(A%(),2)","DIM(D(),0)",SUM S$(),""
