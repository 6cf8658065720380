10 REM Star commands that are not built in go to the host's shell, in
20 REM order with the program's own output
30 PRINT "a"
40 *echo b
50 PRINT "c"
60 */echo slash
70 */   echo slash and blanks
80 DIM d$(1),r$(3):OSCLI "mktemp -d" TO d$():OSCLI "CD "+d$(1)
90 *.
100 *CAT
110 *cat anything
120 *.anything
130 REM *VER, the help topics and unknown names reach the shell
140 FOR i%=1 TO 6:READ c$:OSCLI c$ TO r$(),n%:PRINT c$;" ";n%;" ";(INSTR(r$(1),"not found")>0):NEXT
150 DATA VER,BASIC,mos,os,velmor,FOO
160 *CD /
170 OSCLI "rm -r "+d$(1)
