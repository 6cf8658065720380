10 REM Names met for the first time: suffixes, arrays with either bracket,
20 REM names that share a hash list, long names and a library's own names.
30 a=1.5: a%=2: a$="three": DIM a(2), a%(2), a$(2)
40 a(1)=4.5: a%(1)=5: a$(1)="six"
50 PRINT a;" ";a%;" ";a$;" ";a(1);" ";a%(1);" ";a$(1)
60 PRINT a[1];" ";a%[1];" ";a$[1]
70 a[2]=7: PRINT a(2);" ";a[2]
80 REM Names of one hash (all on one list), told apart by their text.
90 aa=10: bn=11: ck%=12: dp=13: fz$="14": W7=15: __=16: ab_c=17: `x=18: _y=19
100 PRINT __;" ";W7;" ";fz$;" ";dp;" ";ck%;" ";bn;" ";aa;" ";ab_c;" ";`x;" ";_y
110 averyveryverylongnameindeedthatgoesonandon%=16: PRINT averyveryverylongnameindeedthatgoesonandon%
120 x=100: y=200: n%=300
130 LIBRARY "lookuplib.bas"
140 PROCshow: PROCshow: PRINT FNtwice(4)
150 PRINT "program: ";x;" ";n%;" ";y
160 ON ERROR PRINT REPORT$: END
170 PRINT nosuchname
