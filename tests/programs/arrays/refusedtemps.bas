REM A statement that refuses a temporary string or string array frees its
REM texts: each failing case runs often enough to fill string memory if
REM they were left behind
DIM S$(1), T$(2), A%(2): T$()=STRING$(250,"x"): A$="ABCDE"
FOR N%=1 TO 10
  FOR I%=1 TO 4000: PROCtry(N%): NEXT
  PRINT N%;": ";R$
NEXT
PRINT "S$() ";LEN S$(0);" ";LEN S$(1);", A$ ";A$
END
DEF PROCtry(N%)
LOCAL ERROR
ON ERROR LOCAL R$=REPORT$: ENDPROC
CASE N% OF
WHEN 1: S$()=T$()+"y"
WHEN 2: T$()=T$()+"y" 1
WHEN 3: S$()+=T$()+"y"
WHEN 4: A%()=T$()+"y"
WHEN 5: A%()+=T$()+"y"
WHEN 6: S$()=T$(0)+"y" 1
WHEN 7: S$()="a",T$(0)+"y",T$(1)+"z"
WHEN 8: A%()=1,T$(0)+"y"
WHEN 9: TIME$=T$(0)+"y" 1
WHEN 10: LEFT$(A$)=T$(0)+"y" 1
ENDCASE
R$="no error"
ENDPROC
