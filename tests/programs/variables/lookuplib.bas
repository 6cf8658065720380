10 LIBRARY LOCAL x, n%
20 DEF PROCshow: x=x+1: n%+=2: PRINT "library: ";x;" ";n%;" ";y: ENDPROC
30 DEF FNtwice(v)=v*2+x
