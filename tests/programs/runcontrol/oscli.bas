10 REM host commands through OSCLI and star lines, and OSCLI ... TO an array
20 PRINT "before"
30 OSCLI "echo from shell"
40 *echo star command
50 * | a comment does nothing
60 PRINT "after"
70 DIM a$(2)
80 a$(0)="old":OSCLI "printf 'one  \r\n\rtwo\nthree\n'" TO a$(), n%
90 PRINT n%;" [";a$(0);"] [";a$(1);"] [";a$(2);"]"
100 DIM b$(5)
110 b$(5)="old":OSCLI "printf 'x\n\ny'" TO b$(),n%
120 PRINT n%;" [";b$(1);"] [";b$(2);"] [";b$(3);"] [";b$(4);"] [";b$(5);"]"
130 OSCLI "ls /no-such-directory-here" TO b$(),n%:PRINT n%
135 OSCLI "ls /no-such-one; ls /no-such-two" TO b$(),n%:PRINT n%
140 OSCLI "true" TO b$(),n%:PRINT n%
150 c$="echo "+"built":OSCLI c$ TO b$():PRINT b$(1)
160 FOR i%=1 TO 3:*echo again
170 NEXT
