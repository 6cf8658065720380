REM Stores through "?" and "!" at the start of a statement (and after an
REM integer variable), run three
REM times each so that the value's compiled form runs too: integer values
REM in hand, a byte or word with one operator after it, values the
REM evaluator takes, and the order of the errors (statement end, place,
REM then the value's type).
DIM b% 64
FOR n%=0 TO 63: b%?n%=n%: NEXT
i%=4: z%=0: big%=&7FFFFFFF: bad%=-8: f=2.75: h=5E8: s$="x"
FOR k%=1 TO 3
  ?(b%+i%)=k%+300: !(b%+8)=-k%: ?b%=i%*k%: !(b%+12)=&12345678+k%
  PRINT ?(b%+4);" ";!(b%+8);" ";?b%;" ";~!(b%+12)
  !(b%+16)=!(b%+12)+1: ?(b%+20)=?(b%+4)+k%: !(b%+24)=!(b%+8) AND 255
  PRINT ~!(b%+16);" ";?(b%+20);" ";!(b%+24)
  ?(b%+i%)=?(b%+i%)+255: !(b%+28)=!b%-k%: ?(b%+30)=!(b%+8)>>>28
  PRINT ?(b%+4);" ";!(b%+28);" ";?(b%+30)
  ?(b%+32)=f*k%: !(b%+36)=f*k%+i%: ?(b%+40)=k%/2: !(b%+44)=i%*k%*2-1
  PRINT ?(b%+32);" ";!(b%+36);" ";?(b%+40);" ";!(b%+44)
  ?(b%+i%)+=k%: !(b%+i%)-=k%: ?(b%+48) EOR=255: !(b%+52) OR=k%
  PRINT ?(b%+4);" ";!(b%+4);" ";?(b%+48);" ";!(b%+52)
  ?(b%+i%*2)=k%: !(f+b%)=k%: ?(b%+i%+1)=7: ?(b%+k%+0)=k%: PRINT ?(b%+8);" ";!(b%+2);" ";?(b%+k%)
  !(b%+56)=big%: !(b%+60)=!(b%+56)-1: PRINT !(b%+60)
  IF k%=2 THEN ?(b%+1)=9 ELSE ?(b%+1)=8
  b%?i%=k%+300: b%!(i%+4)=-k%: b%?0=k%*3: b%!(k%*4)=k%: b%?(i%-1)=b%?i%+1
  PRINT b%?4;" ";b%!8;" ";?b%;" ";b%!(k%*4);" ";b%?3
  PRINT ?(b%+1)
NEXT
FOR n%=1 TO 28: PRINT n%;" ";FNerr(n%): NEXT
END
DEF FNerr(n%)
ON ERROR LOCAL =STR$ERR+" "+REPORT$
CASE n% OF
WHEN 1: !(b%+56)=!(b%+56)+1
WHEN 2: !(b%+56)=!(b%+56)*2
WHEN 3: !(b%+4)=!(b%+4) DIV z%
WHEN 4: ?(b%+4)=1E12
WHEN 5: ?(bad%+i%)=1E12
WHEN 6: ?(bad%+i%)=s$
WHEN 7: ?(b%+4)=s$
WHEN 8: ?(bad%+i%)=1 2
WHEN 9: ?(b%+i%)=1 2
WHEN 10: !(LOMEM-4+z%)=1
WHEN 11: ?(LOMEM-1+z%)=!(b%+4)+1
WHEN 12: !(b%+4)=!(big%+i%)+1
WHEN 13: !(b%+4)=?(-1+z%)+1
WHEN 14: ?(HIMEM+z%)=1
WHEN 15: !(HIMEM-2+z%)=0
WHEN 16: ?(b%+i%)+=s$
WHEN 17: ?(bad%+i%)+=s$
WHEN 18: FOR j%=1 TO 5: IF j%=5 THEN a%=bad% ELSE a%=b%
  !(a%+z%)=h*j%: NEXT
WHEN 19: ?(big%+i%)=1
WHEN 20: ?(bad%+i%)=i%
WHEN 21: !(bad%+i%)=!(b%+i%)+1
WHEN 22: bad%?i%=1
WHEN 23: bad%!i%=s$
WHEN 24: b%?i%=s$
WHEN 25: bad%!i%=1 2
WHEN 26: b%?big%=1
WHEN 27: b%?i%+=s$
WHEN 28: b%!i%=f*1E10
ENDCASE
="none "+STR$!(b%+4)
