REM Numbers read from text, as constants (through EVAL) and by VAL,
REM which knows no hexadecimal or binary.
FOR I%=1 TO 15
  READ T$
  PRINT T$;" -> ";EVAL(T$);"  VAL ";VAL(T$)
NEXT
DATA 214748364,2147483647,2147483648,3000000000,1.5,1.,.5,.,1E3
DATA 1E308,1E-400,-12,&FFFFFFFF,&100000000,%101
PRINT "two blanks, -12: ";VAL("  -12")
PRINT "2147483647+1: ";2147483647+1
A%=0:PRINT "1ELSE: ";:IF A%=0 PRINT 1ELSE PRINT 2
PRINT "infinite: ";.1E309 > 1E308
PRINT "1E309: ";1E309
