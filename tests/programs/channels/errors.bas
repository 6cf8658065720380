10 REM The errors of the channel statements, each trapped, with ERR
20 ON ERROR PRINT ERL;" ";ERR;" ";REPORT$:GOTO (ERL+10)
30 F%=OPENOUT "errors.tmp":PRINT#F%,"s",7:CLOSE#F%
40 F%=OPENIN "errors.tmp":DIM A(2)
100 BPUT#F%,1
110 PRINT#F%,1
120 CLOSE#253
130 BPUT#0,1
140 INPUT#F%,N
150 PTR#F%=0:INPUT#F%,S$,T$
160 PTR#F%=0:INPUT#F%,S$,N,M
170 BPUT F%,1
180 BPUT#F% 1
190 PRINT#F%;1
200 CLOSE#"x"
210 PRINT#F%,A()
220 INPUT#F%,A()
230 BPUT#F%,A()
240 PTR#F%=0:INPUT#F%,S$ N
250 PTR#F%=0:INPUT#F%;S$
260 CLOSE F%
270 PRINT "handle only: ";:INPUT#F%:PRINT#F%:PRINT "nothing read or written"
280 PRINT "closing all: ";:CLOSE#0:CLOSE#0:PRINT "twice"
290 INPUT#F%,N
300 PRINT#F%,1
310 OSCLI "rm errors.tmp"
