10 REM String churn: 1.2 million reassignments of strings of 1 to 60
20 REM characters spread over N% live strings (the first argument, else
30 REM 300000), each refilled many times, so that the release and the reuse
40 REM of string blocks are timed with many blocks free at once.
50 N%=300000: IF ARGC>0 THEN N%=VAL(ARGV$(1))
60 DIM A$(N%)
70 S$=STRING$(60,"x"): s%=1
80 FOR k%=0 TO 1199999
90   s%=(s%*75+74) MOD 65537
100  A$(1+k% MOD N%)=LEFT$(S$,1+s% MOD 60)
110 NEXT
120 t%=0
130 FOR i%=1 TO N%: t%+=LEN(A$(i%)): NEXT
140 PRINT N%;" ";t%
