REM Errors of the array operators; an operator never changes an array
DIM A%(2), B(2), Z%(2), Z(2), E%(3), D%(1,1), R%(2), R(2), T(2,1,0)
A%()=1,2,3: B()=0.5,1,2: Z%()=4,0,6: Z()=3,-2,0
FOR N%=1 TO 20: PROCtry(N%): NEXT
END
DEF PROCtry(N%)
LOCAL ERROR
R%()=-1: R()=-1
ON ERROR LOCAL PRINT N%;": ";REPORT$;" (";ERR;")";R%(0);R%(1);R%(2);R(0);R(1);R(2): ENDPROC
CASE N% OF
WHEN 1: R%()=A%()*1000000000
WHEN 2: R%()=A%()*-1073741824
WHEN 3: R%()=(A%()+1000)*(A%()*1000000)
WHEN 4: R%()=1 DIV B()
WHEN 5: R()=A%()/Z%()
WHEN 6: R()=A%()/Z()
WHEN 7: R%()=A%() MOD Z%()
WHEN 8: R%()=A%() DIV 0
WHEN 9: R()=A%()/0.0
WHEN 10: R%()=A%() MOD 0.5
WHEN 11: R%()=(A%()*1E10) DIV 2
WHEN 12: R%()=(A%()-2147483647-2) DIV -1
WHEN 13: R%()=A%()+E%()
WHEN 14: R%()=A%()+D%()
WHEN 15: R%()=B()-E%()
WHEN 16: R%()=A%()^2
WHEN 17: R%()=A%()=A%()
WHEN 18: R%()=A%() AND 1
WHEN 19: R%()="x"+A%()
WHEN 20: R()=R()+T()*2
ENDCASE
PRINT N%;": no error";R%(0);R%(1);R%(2);R(0);R(1);R(2)
ENDPROC
