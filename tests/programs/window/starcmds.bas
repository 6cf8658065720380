10 REM The window's own star commands: *NewMode, *FullScreen and *Refresh,
20 REM their syntax texts and the errors of their numbers
30 OSCLI "SPOOL "+ARGV$(1)
40 ON ERROR PRINT REPORT$:GOTO 50
50 READ C$:IF C$="" THEN 100
60 PRINT "*";C$:OSCLI C$:GOTO 50
100 ON ERROR OFF
105 REM The eigen value above 3 was taken all the same
107 PROCmode(90)
110 REM A mode of the program's own, then selected by MODE, as by MODE 0
120 *NewMode 100 640 256 2 1 2
130 MODE 100:PROCmode(-1)
140 MODE 0:PROCmode(-1)
150 REM Commas, blanks and the eigen values (one for both)
160 *NewMode 101,320, 128 ,16,2,4,2
170 PROCmode(101)
180 REM Refresh off, as OSBYTE 42 reads it; a MODE turns it on again
190 *Refresh off
200 PROCrefresh
210 MODE 1:PROCrefresh
220 *Refresh OnError
230 PROCrefresh
240 *REFRESH ON
250 PROCrefresh
260 *Refresh
270 PROCrefresh
272 REM An error turns refresh on, whether off or on error
274 *Refresh Off
276 PROCfail:PROCrefresh
278 *Refresh OnError
280 PROCfail:PROCrefresh
285 *SPOOL
290 END
300 DEF PROCmode(m%)
310 LOCAL v%,i%
320 FOR i%=0 TO 12:SYS "OS_ReadModeVariable",m%,i% TO ,,v%:PRINT ;v%;" ";:NEXT
330 PRINT
340 ENDPROC
345 DEF PROCfail
346 ON ERROR LOCAL ENDPROC
347 A%=1/0
348 ENDPROC
350 DEF PROCrefresh
360 LOCAL x%:SYS "OS_Byte",42,0 TO ,x%:PRINT "refresh ";x%
370 ENDPROC
400 DATA NewMode,NewMode 80 640,"NewMode 80 640 256 2 1"
410 DATA NewMode 10 640 256 2 1 2,NewMode 90 640 256 3 1 2
420 DATA NewMode 90 640 256 2 0 2,NewMode 90 4 256 2 1 2
430 DATA NewMode 256 640 256 2 1 2,NewMode 90 640 256 2 256 2,NewMode 90 x
440 DATA NewMode 90 640 256 2 1 2 4,NewMode 90 640 256 2 1 2 1 9
450 DATA NewMode 90 640 256 2 1 2 1 256
460 DATA FullScreen maybe,FullScreen 2,Refresh sometimes,Refresh offf
470 DATA ""
