REM Array products of vectors and matrices, their shapes and errors
DIM V(2), W(2), M(1,2), N(2,1), P(0), Q(1), S(1,1), X(2,2)
DIM I%(1,1), J%(1), K%(1), L%(1,1), A%(2), T(1,1,1), U(1)
V()=1,2,3: W()=4,5,6: M()=1,2,3,4,5,6: N()=1,2,3,4,5,6
P()=V().W(): PRINT "V.W = ";P(0)
Q()=M().V(): PRINT "M.V = ";Q(0);" ";Q(1)
S()=M().N(): PRINT "M.N = ";S(0,0);" ";S(0,1);" ";S(1,0);" ";S(1,1)
Q()=V().N(): PRINT "V.N = ";Q(0);" ";Q(1)
X()=N().M(): PRINT "N.M = ";X(0,0);" ";X(0,1);" ";X(0,2);" ";X(1,0);" ";X(2,2)
S()=S().S(): PRINT "S.S = ";S(0,0);" ";S(0,1);" ";S(1,0);" ";S(1,1)
I%()=65536,3,65536,-5: J%()=65536,1
K%()=I%().J%(): PRINT "wrapping I%.J% = ";K%(0);" ";K%(1)
L%()=I%().I%(): PRINT "I%.I% = ";L%(0,0);" ";L%(0,1);" ";L%(1,0);" ";L%(1,1)
Q()=M().V()*2+1: PRINT "M.V*2+1 = ";Q(0);" ";Q(1)
FOR N%=1 TO 9: PROCtry(N%): NEXT
END
DEF PROCtry(N%)
LOCAL ERROR
ON ERROR LOCAL PRINT N%;": ";REPORT$;" (";ERR;")": ENDPROC
CASE N% OF
WHEN 1: Q()=V().M()
WHEN 2: Q()=A%().V()
WHEN 3: Q()=V().A%()
WHEN 4: P()=(V()*2).W()
WHEN 5: P()=V().(W()*2)
WHEN 6: P()=V().2
WHEN 7: Q()=T().U()
WHEN 8: Q()=U().T()
WHEN 9: S()=M().M()
ENDCASE
PRINT N%;": no error"
ENDPROC
