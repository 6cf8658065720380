REM Assigning to LEFT$(, MID$( and RIGHT$( replaces characters in place
FOR N%=1 TO 19
  READ F$
  A$="ABCDE"
  CASE N% OF
  WHEN 1: LEFT$(A$,2)="XYZ"
  WHEN 2: LEFT$(A$,0)="XYZ"
  WHEN 3: LEFT$(A$)="XYZ"
  WHEN 4: LEFT$(A$,-1)="1234567"
  WHEN 5: LEFT$(A$,3)=""
  WHEN 6: MID$(A$,4)="XYZ"
  WHEN 7: MID$(A$,9)="XYZ"
  WHEN 8: MID$(A$,2,1)="XYZ"
  WHEN 9: MID$(A$,0,2)="XYZ"
  WHEN 10: MID$(A$,5,0)="XYZ"
  WHEN 11: MID$(A$,2,-3)="123456"
  WHEN 12: RIGHT$(A$)="XY"
  WHEN 13: RIGHT$(A$,0)="XY"
  WHEN 14: RIGHT$(A$)="1234567"
  WHEN 15: RIGHT$(A$,2)="XYZ"
  WHEN 16: RIGHT$(A$,-1)="XY"
  WHEN 17: RIGHT$(A$,9)="12345"
  WHEN 18: LEFT$(A$,4)=RIGHT$(A$,4)
  WHEN 19: MID$(A$,2)=MID$(A$,3)
  ENDCASE
  PRINT F$;" gives ";A$;" (";LEN A$;")"
NEXT
DIM S$(1)
S$(1)="hello": MID$(S$(1),2,3)="ipp": PRINT "element: ";S$(1)
DIM M% 20: $M%="memory": LEFT$($M%,3)="MEM": PRINT "indirect: ";$M%
B$="": LEFT$(B$)="XYZ": PRINT "empty target: [";B$;"]"
DATA "LEFT$(A$,2)=""XYZ""","LEFT$(A$,0)=""XYZ""","LEFT$(A$)=""XYZ""","LEFT$(A$,-1)=""1234567"""
DATA "LEFT$(A$,3)=""""","MID$(A$,4)=""XYZ""","MID$(A$,9)=""XYZ""","MID$(A$,2,1)=""XYZ"""
DATA "MID$(A$,0,2)=""XYZ""","MID$(A$,5,0)=""XYZ""","MID$(A$,2,-3)=""123456""","RIGHT$(A$)=""XY"""
DATA "RIGHT$(A$,0)=""XY""","RIGHT$(A$)=""1234567""","RIGHT$(A$,2)=""XYZ""","RIGHT$(A$,-1)=""XY"""
DATA "RIGHT$(A$,9)=""12345""","LEFT$(A$,4)=RIGHT$(A$,4)","MID$(A$,2)=MID$(A$,3)"
