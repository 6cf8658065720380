REM Each array expression leaves one result and no storage behind: every
REM placement of a result, run often enough to exhaust the stack if any
REM block were left over
DIM A%(999), B(999), R(999), R%(999), P(0)
FOR I%=0 TO 999: A%(I%)=I%+1: B(I%)=(I%+1)/2: NEXT
FOR N%=1 TO 300
  R()=B()+(B()*2)
  R()=1-(B()*2)
  R()=(A%()+1)+(B()*2)
  R()=(B()*2)+(A%()+1)
  R%()=(B()*4) DIV (B()*2)
  R%()=(A%()*2) MOD (A%()+1)
  R()=(A%()-1)/(A%()+1)
  P()=B().B()
NEXT
PRINT R(0);" ";R%(0);" ";R%(999);" ";P(0)
R()=B()+(B()*2): PRINT "B()+(B()*2): ";R(0);" ";R(999)
R()=1-(B()*2): PRINT "1-(B()*2): ";R(0);" ";R(999)
R()=(A%()+1)+(B()*2): PRINT "(A%()+1)+(B()*2): ";R(0);" ";R(999)
R()=(B()*2)+(A%()+1): PRINT "(B()*2)+(A%()+1): ";R(0);" ";R(999)
R%()=(B()*4) DIV (B()*3): PRINT "(B()*4) DIV (B()*3): ";R%(0);" ";R%(999)
R()=(A%()-1)/(A%()+1): PRINT "(A%()-1)/(A%()+1): ";R(0);" ";R(999)
