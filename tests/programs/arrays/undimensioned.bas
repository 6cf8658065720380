REM Arrays made by LOCAL but not dimensioned, as targets and as operands.
REM A name met for the first time is named in the message; a whole-array
REM target already resolved shows the empty name "()"
DIM A(2): A()=1,2,3
PROCfirst: PROCp(TRUE): PROCp(FALSE)
FOR N%=1 TO 4: PROCsign(N%): NEXT
END
DEF PROCfirst
LOCAL G%()
ON ERROR LOCAL PRINT "first use: ";REPORT$: ENDPROC
G%()=1
ENDPROC
DEF PROCp(D%)
LOCAL Q%(), F(), S$(), N%
IF D% THEN DIM Q%(1), F(1), S$(1)
FOR N%=1 TO 7: PROCtry(N%): NEXT
ENDPROC
DEF PROCtry(N%)
LOCAL ERROR
ON ERROR LOCAL PRINT N%;": ";REPORT$;" (";ERR;")": ENDPROC
CASE N% OF
WHEN 1: Q%()=1
WHEN 2: Q%()=1,2
WHEN 3: F()+=1
WHEN 4: S$()="a"
WHEN 5: S$()+="a"
WHEN 6: F()=A()
WHEN 7: A()=F()
ENDCASE
PRINT N%;": no error"
ENDPROC
DEF PROCsign(N%)
LOCAL ERROR
ON ERROR LOCAL PRINT "sign ";N%;": ";REPORT$;" (";ERR;")": ENDPROC
CASE N% OF
WHEN 1: A()=-A()
WHEN 2: A()=+A()
WHEN 3: A()=-(A()*2)
WHEN 4: A()=0-A(): PRINT "0-A() gives ";A(0);" ";A(1);" ";A(2)
ENDCASE
ENDPROC
