10 A$="AB": A$+=A$: PRINT A$
20 A$+=A$: PRINT A$
30 A$+="": PRINT A$
40 s$="": s$+="x": s$+="y"+"z": PRINT s$
50 t$=A$: A$="new": PRINT t$;" ";A$
60 t$=t$: PRINT t$
70 u$=A$+"!": PRINT u$;A$
80 LET v$="let": LET w%=5: LET @%=&20309: PRINT v$;w%
90 LET x=2: PRINT x
