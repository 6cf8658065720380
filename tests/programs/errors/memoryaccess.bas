REM Where ? and ! may read and write.  The program area is never
REM writable, the workspace's last byte is never accessible, and an
REM address near the top of the 32 bits does not wrap round into it.
W%=HIMEM:REM the end of the workspace
PRINT "write HIMEM-1 at the end ";FNwrite(HIMEM-1,1)
HIMEM=W%-64
PRINT "write HIMEM-1 below it ";FNwrite(HIMEM-1,1)
PRINT "read  W%-1 ";FNread(W%-1,1)
PRINT "read  W%-4 word ";FNread(W%-4,4)
PRINT "write W%-1 ";FNwrite(W%-1,1)
PRINT "write W%-2 ";FNwrite(W%-2,1)
PRINT "read  W%-2 ";FNread(W%-2,1)
PRINT "write W%-4 word ";FNwrite(W%-4,4)
PRINT "write W%-5 word ";FNwrite(W%-5,4)
PRINT "read  W%-5 word ";FNread(W%-5,4)
PRINT "read  PAGE ";FNread(PAGE,1)
PRINT "write PAGE ";FNwrite(PAGE,1)
PRINT "write TOP ";FNwrite(TOP,1)
PRINT "write LOMEM-1 ";FNwrite(LOMEM-1,1)
PRINT "write LOMEM-2 word ";FNwrite(LOMEM-2,4)
PRINT "write LOMEM ";FNwrite(LOMEM,1)
PRINT "read  &FFFFFFFE word ";FNread(&FFFFFFFE,4)
PRINT "write &FFFFFFFE word ";FNwrite(&FFFFFFFE,4)
PRINT "write &FFFFFFFF ";FNwrite(&FFFFFFFF,1)
END
DEF FNread(a%,n%)
ON ERROR LOCAL =-ERR
IF n%=1 THEN =?a% ELSE =!a%
DEF FNwrite(a%,n%)
ON ERROR LOCAL =-ERR
IF n%=1 THEN ?a%=7 ELSE !a%=&01020304
IF n%=1 THEN =?a% ELSE =!a%
