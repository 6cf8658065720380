REM Indirection through a bracket of two integers, "?(b%+i%)", as
REM reads, stores and compound stores, beside the forms that the
REM general evaluator takes (more operators, floats, an integer result
REM the row does not give) and the errors each form raises.
DIM b% 64
i%=8: z%=0: big%=&7FFFFFFF
FOR n%=0 TO 63: b%?n%=n%: NEXT
PRINT ?(b%+i%);" ";?(i%+b%);" ";?(b%+1);" ";!(b%+i%)
PRINT ?(b%-i%+16);" ";?(b%+i%*2);" ";?(b%+2.5);" ";?(b%);" ";?b%
?(b%+i%)=200: !(b%+12)=&01020304
PRINT ?(b%+8);" ";~!(b%+12);" ";?(b%+i%)+1
!(b%+i%)+=1: ?(b%+i%)-=3: ?(b% OR 1)+=1
PRINT ~!(b%+8);" ";?(b%+1)
PRINT ?(b%+i%-1);" ";?(b%+(i%));" ";!(b%+4)?1
$(b%+i%)="text": PRINT $(b%+i%)
A%=b%: PRINT ?(A%+i%);" ";?(A%+3)
FOR n%=1 TO 6: PRINT FNerr(n%): NEXT
END
DEF FNerr(n%)
ON ERROR LOCAL =STR$ERR+" "+REPORT$
CASE n% OF
WHEN 1: =STR$?(b% DIV z%)
WHEN 2: =STR$?(big%+b%)
WHEN 3: ?(big%+i%+big%)=1
WHEN 4: =STR$EVAL("?(b%+i%")
WHEN 5: ?(LOMEM-1+z%)=1
WHEN 6: =STR$!(-4+z%)
ENDCASE
="none"
