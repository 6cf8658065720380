10 REM *CD and *CHDIR change the current directory of the process
20 DIM d$(1):OSCLI "mktemp -d" TO d$():OSCLI "CD "+d$(1)
30 *mkdir sub other
40 *CHDIR sub
50 */pwd | sed 's,.*/,,'
60 *cd ../other
70 */pwd | sed 's,.*/,,'
80 *Cd    ..
90 */ls
100 PROCtry("CD no-such-dir"):PROCtry("CD"):PROCtry("CHDIR   ")
110 */ls
120 *CD /
130 OSCLI "rm -r "+d$(1)
140 END
1000 DEF PROCtry(c$)
1010 ON ERROR LOCAL PRINT "*";c$;" -> ";ERR;" ";REPORT$:ENDPROC
1020 OSCLI c$
1030 ENDPROC
