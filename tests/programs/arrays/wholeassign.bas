REM Whole-array "=": fills, value lists, copies between arrays
DIM A%(2), B(2), C%(1,1), D%(3), F(2), S$(1), T$(1), U$(2)
A%()=5: PROCa("A%()=5")
A%()=1,2: PROCa("A%()=1,2 keeps element 2")
A%()=7.9: PROCa("A%()=7.9")
A%()=-1.5,2.5,3: PROCa("A%()=-1.5,2.5,3")
C%()=1,2,3: PRINT "C%()=1,2,3 gives ";C%(0,0);" ";C%(0,1);" ";C%(1,0);" ";C%(1,1)
B()=2.7,-0.2,9: A%()=B(): PROCa("A%()=B()")
A%()=10,20,30: B()=A%(): PRINT "B()=A%() gives ";B(0);" ";B(1);" ";B(2)
B()=B(): PRINT "B()=B() gives ";B(0);" ";B(1);" ";B(2)
A%()=A%()*2: PROCa("A%()=A%()*2")
A%()=B()/4: PROCa("A%()=B()/4")
F()=A%()+0.5: PRINT "F()=A%()+0.5 gives ";F(0);" ";F(1);" ";F(2)
F()=3: F()=1+2*3-1: PRINT "F()=1+2*3-1 gives ";F(0);" ";F(1);" ";F(2)
S$()="ab": PRINT "S$()=""ab"" gives ";S$(0);",";S$(1)
T$()=S$(): S$(0)="x": PRINT "T$()=S$() then S$(0)=""x"": ";T$(0);",";T$(1);" ";S$(0)
S$()="": PRINT "S$()="""" gives ";LEN S$(0);" ";LEN S$(1)
U$()="p","q"+"r","s": PRINT "U$()=list gives ";U$(0);",";U$(1);",";U$(2)
U$()=U$(1): PRINT "U$()=U$(1) gives ";U$(0);",";U$(1);",";U$(2)
U$()="x",U$(0)+"y": PRINT "U$()=""x"",U$(0)+""y"" gives ";U$(0);",";U$(1);",";U$(2)
S$()="p","q": T$()=S$()+"!": PRINT "T$()=S$()+""!"" gives ";T$(0);",";T$(1)
T$()=T$()+S$(): PRINT "T$()=T$()+S$() gives ";T$(0);",";T$(1)
FOR N%=1 TO 15: PROCtry(N%): NEXT
END
DEF PROCa(T$): PRINT T$;" gives ";A%(0);" ";A%(1);" ";A%(2): ENDPROC
DEF PROCtry(N%)
LOCAL ERROR
A%()=0: S$()="s"
ON ERROR LOCAL PRINT N%;": ";REPORT$;" (";ERR;")";A%(0);A%(1);A%(2);" ";S$(0);S$(1): ENDPROC
CASE N% OF
WHEN 1: A%()=1,2,3,4
WHEN 2: A%()=D%()
WHEN 3: A%()=D%()*2
WHEN 4: A%()="x"
WHEN 5: B()=S$()
WHEN 6: S$()=A%()
WHEN 7: S$()=1
WHEN 8: A%()=1,"x"
WHEN 9: S$()="a",2
WHEN 10: A%()=1,2 3
WHEN 11: A%()=1 2
WHEN 12: A%()=B() 2
WHEN 13: G%()=1
WHEN 14: S$()="a","b","c"
WHEN 15: A%()=C%()
ENDCASE
PRINT N%;": no error"
ENDPROC
