10 REM Recursion to the end of the BASIC stack through one form of statement
20 REM whose value the interpreter may keep in hand; the first argument pads
30 REM the heap by that many bytes, the second picks the form.
40 K%=VAL(ARGV$(1)): W%=VAL(ARGV$(2)): DIM pad% K%, ar%(8): DIM m% 7: D%=0: X=1.5: Y=2: PROCr
70 DEF PROCr
80 D%+=1
90 ON W% GOSUB 200,210,220,230,240,250,260,270,280,290,300,310,320,330,340,350,360,370,380,390,395,396,397,398
120 PROCr
200 A%=D%+1: RETURN
210 IF D%+1 THEN RETURN ELSE RETURN
220 B%=?(pad%+0): RETURN
230 PRINT;D%+1;: RETURN
240 CASE D% OF WHEN 0: WHEN 1: ENDCASE: RETURN
250 PROCq(D%-1): RETURN
260 X%=FNf(D%+1): RETURN
270 A%=?pad%: RETURN
280 A%=D%+D%+1: RETURN
290 R=X*0.5+Y/3-D%*1E-9: RETURN
300 A%=1+D% MOD 7: RETURN
310 PRINT;LEN("ab")+D%;: RETURN
320 A%=ar%(1+D% MOD 7): RETURN
330 WIDTH D% MOD 1: RETURN
340 ?(m%+0)=D%: RETURN
350 !(m%+0)=!(m%+0)+1: RETURN
360 !m%=D%+1: RETURN
370 !m%=!m%+1: RETURN
380 WIDTH D% AND 0: RETURN
390 WIDTH 0: RETURN
395 m%?1=D%+1: RETURN
396 A$=LEFT$("abc",D%): RETURN
397 A$="abc": RETURN
398 A$+="": RETURN
400 DEF PROCq(a%) ENDPROC
410 DEF FNf(a%) =a%
