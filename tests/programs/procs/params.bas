10 REM binding of actual to formal parameters
20 a=7: b=9
30 PRINT FNf(5,3); " "; a; " "; b
40 x=10: PRINT FNg(x+1); " "; x
50 REM every actual is evaluated before any formal is bound
60 a=1: b=2: PRINT FNab(b,a); " "; FNab(a,b)
70 PRINT FNfact(10)
80 PRINT FNi(2.75); " "; FNi(-3)
90 A$="hello": PRINT A$+FNc; " "; A$
100 REM RETURN parameters write back, last parameter first
110 a=1: PROCp(a,a): PRINT a
120 a=1: PROCq(a,a): PRINT a
130 s$="ab": PROCs(s$): PRINT s$
140 v%=3: w=0.5: PRINT FNr(v%,w); " "; v%; " "; w
150 REM indirection targets and formals
160 DIM m% 32: $m%="text": ?(m%+20)=65: !(m%+24)=1234
170 PROCs($m%): PRINT $m%
180 PROCs2($m%): PRINT $m%
190 PROCind(?(m%+20), !(m%+24)): PRINT ?(m%+20); " "; !(m%+24)
200 REM an indirection formal
210 !(m%+28)=99: PROCword(5): PRINT !(m%+28)
220 REM arrays are passed by reference
230 DIM n%(3), f(2), t$(1)
240 PROCfill(n%(), f(), t$()): PRINT n%(3); " "; f(2); " "; t$(1)
250 REM a formal sees a value, the global keeps its own afterwards
260 q=1: PROCnest(5): PRINT q
262 REM a LOCAL string as the result outlives the LOCAL
264 s$="global": PRINT FNloc; " "; s$
270 END
1000 DEF FNf(a,b)=a-b
1010 DEF FNg(x)=x
1020 DEF FNab(a,b)=a*10+b
1030 DEF FNfact(n) IF n<2 THEN =1 ELSE =n*FNfact(n-1)
1040 DEF FNi(n%)=n%
1050 DEF FNc: A$="changed": ="!"
1060 DEF PROCp(RETURN x, RETURN y): x=10: y=20: ENDPROC
1070 DEF PROCq(x, RETURN y): x=10: y=20: ENDPROC
1080 DEF PROCs(RETURN s$): s$=s$+"cd": ENDPROC
1090 DEF FNr(RETURN i%, RETURN f): i%=i%*2: f=f*3: =i%+f
1100 DEF PROCs2(s$): s$="other": ENDPROC
1110 DEF PROCind(RETURN b%, RETURN w%): b%=b%+1: w%=-w%: ENDPROC
1120 DEF PROCword(!(m%+28)): PRINT !(m%+28);" ";: ENDPROC
1130 DEF PROCfill(i%(), r(), s$()): i%(3)=42: r(2)=2.5: s$(1)="shared": ENDPROC
1140 DEF PROCnest(q): PROCinner: ENDPROC
1150 DEF PROCinner: PRINT q;" ";: ENDPROC
1160 DEF FNloc: LOCAL s$: s$="local": =s$
