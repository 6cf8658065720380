10 REM *EXEC makes a file the first source of keys; a new *EXEC closes the
20 REM file it replaces.  A name in quotes loses them, but a name that is
30 REM one quote keeps it.
40 DIM d$(1):OSCLI "mktemp -d" TO d$():OSCLI "CD "+d$(1)
50 */printf 'xy' >e1
60 */printf 'Q' >e2
70 */printf 'z' >'"'
80 *EXEC e1
90 PRINT GET$;GET$
100 *EXEC "e1"
110 PRINT GET$;
120 *EXEC e1
130 *EXEC e2
140 PRINT GET$
150 *EXEC "
160 PRINT GET$
170 PROCtry("EXEC nofile"):PROCtry("EXEC ""nofile""")
180 *rm '"'
190 PROCtry("EXEC """)
200 *EXEC
210 *CD /
220 OSCLI "rm -r "+d$(1)
230 END
1000 DEF PROCtry(c$)
1010 ON ERROR LOCAL PRINT "*";c$;" -> ";ERR;" ";REPORT$:ENDPROC
1020 OSCLI c$
1030 ENDPROC
