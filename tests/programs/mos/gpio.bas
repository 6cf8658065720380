10 REM Without a GPIO page (no /dev/gpiomem) the pin calls raise error 164
20 REM and their X forms do nothing; RaspberryPi_GPIOInfo reports no page
30 SYS "RaspberryPi_GPIOInfo" TO a%,b%:PRINT a%;" ";b%
40 FOR i%=1 TO 8:READ n$
50 v%=5:w%=5:SYS "X"+n$,17,1 TO v%,w%:PRINT n$;" ";v%;" ";w%
60 PROCtry(n$):NEXT
70 DATA GPIO_ReadData,GPIO_WriteData,GPIO_ReadMode,GPIO_WriteMode,GPIO_ReadOE
80 DATA RaspberryPi_SetGPIOPortPullUpDownMode,RaspberryPi_ReadGPIOPort,GPIO_RescanI2C
90 END
1000 DEF PROCtry(n$)
1010 ON ERROR LOCAL PRINT "  ";ERR;" ";REPORT$:ENDPROC
1020 SYS n$,100,1
1030 ENDPROC
