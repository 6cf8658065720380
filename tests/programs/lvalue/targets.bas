REM Every kind of target that a store can name, then a string variable
REM used as the base of an indirection, which is refused.
X=1
PRINT X
count%=-5
PRINT count%
name$="abc"
PRINT name$
A%=20000
A%?2=65
PRINT A%?2;" ";?20002
!A%=&12345678
PRINT ~A%!0;" ";~?A%
|A%=2.5
PRINT |A%
$A%="HELLO"
PRINT $A%;" ";A%?5
B%=4
A%?B%=255
PRINT ?(A%+4)
s$="x"
s$?1=0
PRINT "not reached"
