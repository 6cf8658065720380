10 REM *FX calls OS_Byte with up to three numbers; its errors, and the
20 REM variables it sets as USR(&FFF4) and SYS "OS_Byte" then read them
30 PROCtry("FX 0"):PROCtry("FX 256"):PROCtry("FX 20"):PROCtry("FX")
40 PROCtry("FX 134"):PROCtry("FX x"):PROCtry("FX 200,x"):PROCtry("FX 1,2,256")
50 X%=0:Y%=255
60 A%=220:PRINT USR(&FFF4)
70 A%=200:PRINT USR(&FFF4)
80 PROCtry("FX 200,1"):PRINT USR(&FFF4)
90 PROCtry("fx200 , 2 ,0"):PRINT USR(&FFF4)
100 PROCtry("FX 201,7,"):SYS "OS_Byte",201,0,255 TO ,x%:PRINT x%
110 PROCtry("FX 201 3 0"):SYS "OS_Byte",201,0,255 TO ,x%:PRINT x%
120 PROCtry("FX 40,1,2")
130 END
1000 DEF PROCtry(c$)
1010 ON ERROR LOCAL PRINT "*";c$;" -> ";ERR;" ";REPORT$:ENDPROC
1020 OSCLI c$
1030 PRINT "*";c$;" ok"
1040 ENDPROC
