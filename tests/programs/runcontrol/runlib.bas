10 DEF PROCfromlib:PRINT "in the library":ENDPROC
20 DEF FNlibvalue(n)=n*n
