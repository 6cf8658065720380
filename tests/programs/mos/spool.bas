10 REM *SPOOL copies screen output into a new file, *SPOOLON appends to
20 REM one; either with no name closes the file.  Run in a directory of its own.
30 DIM d$(1):OSCLI "mktemp -d" TO d$():OSCLI "CD "+d$(1)
40 *SPOOL
50 *SPOOL sp.txt
60 PRINT "hi"
70 *SPOOL
80 PRINT "not spooled"
90 */od -An -c sp.txt
100 *SPOOLON sp.txt
110 PRINT "more";
120 *SPOOLON
130 */od -An -c sp.txt
140 *SPOOL "q.txt"
150 PRINT 1
160 *SPOOL other.txt
170 PRINT 2
180 *SPOOLON other.txt
190 PRINT 3
200 *SPOOL
210 */cat q.txt other.txt
220 PROCtry("SPOOL no/such/dir/x")
230 PRINT "after"
240 *SPOOL
250 */ls
260 *CD /
270 OSCLI "rm -r "+d$(1)
280 END
1000 DEF PROCtry(c$)
1010 ON ERROR LOCAL PRINT "*";c$;" -> ";ERR;" ";REPORT$:ENDPROC
1020 OSCLI c$
1030 ENDPROC
