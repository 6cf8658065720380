10 REM Arrays: bounds from 0, several at once, up to ten dimensions
20 DIM A%(3),B$(1,2),C(1,1,1,1,1,1,1,1,1,1)
30 A%(0)=1:A%(3)=4:B$(1,2)="corner":C(1,1,1,1,1,1,1,1,1,1)=0.5
40 PRINT A%(0);" ";A%(3);" ";B$(1,2);" ";C(1,1,1,1,1,1,1,1,1,1)
50 REM A memory block of n+1 bytes; -1 reserves nothing and gives the heap top
60 DIM P% 10
70 P%?10=255:PRINT P%?10
80 DIM T% -1,U% 0:PRINT U%-T%
90 REM The address can go into a floating-point variable or into memory
100 DIM f 3:!f=12345:PRINT !f
110 DIM P%!4 7,P%!0 7:PRINT P%!4-P%!0<>0
120 b=P%:DIM T% -1,b!8 0:PRINT P%!8=T%
130 REM LOCAL blocks and LOCAL arrays go when the PROC returns
140 PROCblock(S%):PROCblock(T%):PRINT S%=T%
150 PROCarray:PROCarray
160 DIM E(2):E(2)=3:PRINT E(2)
170 REM A DIM that failed, trapped and tried again gives a lasting array
180 ON ERROR PRINT REPORT$:GOTO 200
190 DIM G(100000000)
200 ON ERROR PRINT REPORT$:GOTO 230
210 DIM G(3):G(3)=42
220 ERROR 1,"trapped"
230 FOR I%=1 TO 3:X=I%*2:NEXT:PRINT G(3)
234 REM A LOCAL array dimensioned inside a loop outlives the loop
235 PROCloop:PROCloop
240 END
250 DEF PROCblock(RETURN a%):LOCAL x%:DIM x% LOCAL 99:x%?99=1:a%=x%:ENDPROC
260 DEF PROCarray:LOCAL E():DIM E(5):E(5)=6:PRINT E(5):ENDPROC
270 DEF PROCloop:LOCAL L$()
280 REPEAT:DIM L$(9):L$(9)="kept":UNTIL TRUE
290 FOR I%=1 TO 2:X$=STRING$(20,"x"):NEXT
300 PRINT L$(9):ENDPROC
