REM Whole-array compound assignment
DIM A%(2), B%(2), F(2), G(2), D%(3), S$(1), T$(1), E$(2)
A%()=1,2,3: A%()+=10: PROCa("A%()+=10")
A%()-=B%(): PROCa("A%()-=B%() with zeros")
B%()=1,2,3: A%()+=B%(): PROCa("A%()+=B%()")
A%()=2147483647,-2147483648,0: A%()+=1: PROCa("wrapping +=1")
A%()-=2: PROCa("wrapping -=2")
A%()=12,10,-7: A%() AND=6: PROCa("AND=6")
A%()=12,10,-7: A%() OR=B%(): PROCa("OR=B%()")
A%()=12,10,-7: A%() EOR=-1: PROCa("EOR=-1")
A%()=12,10,-7: A%() MOD=5: PROCa("MOD=5")
A%()=12,10,-7: A%() DIV=B%(): PROCa("DIV=B%()")
A%()=1,2,3: A%()+=2.9: PROCa("+=2.9")
F()=1.5,2.5,-3.5: F()+=0.25: PROCf("F()+=0.25")
G()=1,2,3: F()-=G(): PROCf("F()-=G()")
F()=7.9,6.2,-5.5: F() AND=3: PROCf("AND=3 on floats")
F()=7.9,6.2,-5.5: F() MOD=2.9: PROCf("MOD=2.9 on floats")
F()=7.9,6.2,-5.5: F() DIV=G(): PROCf("DIV=G() on floats")
S$()="ab","": S$()+="cd": PRINT "S$()+=""cd"" gives ";S$(0);",";S$(1)
S$()+="": PRINT "S$()+="""" gives ";S$(0);",";S$(1)
S$()+=S$(): PRINT "S$()+=S$() gives ";S$(0);",";S$(1)
T$()="1","": S$()+=T$(): PRINT "S$()+=T$() gives ";S$(0);",";S$(1)
S$()+=S$(0): PRINT "S$()+=S$(0) gives ";S$(0);",";S$(1)
FOR N%=1 TO 14: PROCtry(N%): NEXT
END
DEF PROCa(T$): PRINT T$;" gives ";A%(0);" ";A%(1);" ";A%(2): ENDPROC
DEF PROCf(T$): PRINT T$;" gives ";F(0);" ";F(1);" ";F(2): ENDPROC
DEF PROCtry(N%)
LOCAL ERROR
A%()=6,0,-2147483648: F()=1,0,2: S$()="s"
ON ERROR LOCAL PRINT N%;": ";REPORT$;" (";ERR;")";A%(0);" ";A%(1);" ";A%(2);" ";F(0);F(1);F(2);" ";LEN S$(0);" ";LEN S$(1): ENDPROC
CASE N% OF
WHEN 1: A%()+=B%()*2
WHEN 2: A%()+=F()
WHEN 3: A%()+=D%()
WHEN 4: A%() DIV=A%()
WHEN 5: A%() MOD=0
WHEN 6: A%() DIV=-1
WHEN 7: F() MOD=F()
WHEN 8: A%()+="x"
WHEN 9: S$()+=1
WHEN 10: S$()+=E$()
WHEN 11: S$()-="x"
WHEN 12: A%()+=1,2
WHEN 13: F() DIV=0.5
WHEN 14: S$(1)="ss": S$()+=STRING$(65535,"x")
ENDCASE
PRINT N%;": no error"
ENDPROC
