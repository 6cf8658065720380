10 REM OS_Byte and SYS calls of the window program
20 OSCLI "SPOOL "+ARGV$(1)
30 REM OS_Byte 0 gives version 32 here; with X = 0 it is still the error
40 SYS "OS_Byte",0,1 TO ,x%:PRINT x%
50 A%=0:X%=1:PRINT ~USR(&FFF4)
60 SYS "XOS_Byte",0,0 TO a%,x%,y%:PRINT a%;" ";x%;" ";y%
70 ON ERROR PRINT REPORT$;" ";ERR:GOTO 90
80 *FX 0
90 ON ERROR PRINT REPORT$;" ";ERR:GOTO 110
100 *FX 163,1,7
110 ON ERROR OFF
120 REM OS_Byte 163 with X = 1 reads (Y = 255) and chooses the refresh mode
130 SYS "OS_Byte",163,1,255 TO ,x%,y%:PRINT x%;" ";y%
140 *FX 163,1,0
150 SYS "OS_Byte",163,1,255 TO ,x%,y%:PRINT x%;" ";y%
160 SYS "OS_Byte",42 TO ,x%:PRINT x%
170 *FX 163,1,2
180 SYS "OS_Byte",163,1,255 TO ,x%,y%:PRINT x%;" ";y%
190 A%=163:X%=1:Y%=9:PRINT ~USR(&FFF4)
200 REM X = 127 turns refresh on and selects bank 1 for both
210 *FX 112,3
220 *FX 113,2
230 *FX 163,127
240 SYS "OS_Byte",163,1,255 TO ,,y%:PRINT y%
250 SYS "OS_Byte",250,0,255 TO ,x%,y%:PRINT x%;" ";y%
260 REM Mode variables of any mode, VDU variables of this one
270 SYS "OS_ReadModeVariable",15,3 TO a%,b%,c%:PRINT a%;" ";b%;" ";c%
280 SYS "OS_ReadModeVariable",-1,11 TO ,,c%:PRINT c%
290 DIM in% 15,out% 15
300 in%!0=11:in%!4=12:in%!8=161:in%!12=-1
310 SYS "OS_ReadVduVariables",in%,out%:PRINT out%!0;" ";out%!4;" ";out%!8
320 ON ERROR PRINT REPORT$;" ";ERR:GOTO 340
330 SYS "OS_ReadVduVariables",in%,-4
340 ON ERROR PRINT REPORT$;" ";ERR:GOTO 352
350 SYS "OS_ReadVduVariables",-4,out%
352 REM OS_WriteN checks the bytes it reads, wherever they are
354 ON ERROR PRINT REPORT$;" ";ERR:GOTO 358
356 SYS "OS_WriteN",-4,5
358 ON ERROR PRINT REPORT$;" ";ERR:GOTO 360
359 SYS "OS_WriteN",PAGE,&7FFFFFFF
360 ON ERROR OFF
470 REM ADVAL(-1): no keys wait at a terminal here
480 PRINT ADVAL(-1)
490 *SPOOL
