10 REM SYS by name and by number, parameters, results, text results and the flags
20 SYS "OS_WriteC",65:SYS &142:SYS "XOS_WriteC",67:SYS 0,68.7:PRINT
30 SYS "OS_Write0","hello" TO a%:PRINT
40 SYS "Tarvik_Version" TO a%,b%,c%,,v$,f%:PRINT a%;" ";b%;" ";c%;" ";v$;" ";f%
50 SYS "Tarvik_GetVideoDriver" TO d$,n%:PRINT d$;" ";n%
60 SYS "OS_SWINumberFromString",,"OS_Byte" TO n%:PRINT ~n%
70 SYS "OS_SWINumberFromString",,"XOS_Byte" TO n%:PRINT ~n%
80 SYS "XOS_Byte",0,0 TO a%,x%,y%:PRINT a%;x%;y%
90 SYS "OS_Byte",200,1,0 TO a%,x%,y%;f%:PRINT a%;" ";x%;" ";y%;" ";f%
100 SYS "OS_Byte",200,0,255 TO a%,x%:PRINT a%;" ";x%
110 SYS "OS_Byte",0,1 TO ,x%:PRINT x%
120 SYS "OS_SWINumberFromString",0,"OS_WriteN" TO n%:SYS n%,"abcdef",3:PRINT
130 SYS "OS_NewLine"
140 SYS "ColourTrans_GCOLToColourNumber",&FF TO c%:PRINT c%
150 SYS "ColourTrans_ColourNumberToGCOL",&FF TO c%:PRINT c%
160 SYS "RaspberryPi_GPIOInfo" TO a%,b%:PRINT a%;" ";b%
170 v%=5:SYS "XGPIO_ReadData",4 TO v%:PRINT v%
180 SYS "OS_Word",7 TO w%,z%:PRINT w%;" ";z%
190 SYS "Tarvik_Version" TO a$:PRINT "[";a$;"]"
200 DIM m% 8:SYS "Tarvik_Version" TO ,,,,$m%:PRINT $m%
210 SYS "OS_CLI","echo via OS_CLI"
220 ON ERROR PRINT ERR;:REPORT:PRINT:END
230 SYS "GPIO_ReadData",4
