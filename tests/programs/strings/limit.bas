10 a$="x"
20 a$=a$+a$
30 a$=a$+a$
40 a$=a$+a$
50 a$=a$+a$
60 a$=a$+a$
70 a$=a$+a$
80 a$=a$+a$
90 a$=a$+a$
100 a$=a$+a$
110 a$=a$+a$
120 a$=a$+a$
130 a$=a$+a$
140 a$=a$+a$
150 a$=a$+a$
160 a$=a$+a$
170 a$=a$+a$
180 b$=a$: b$="ok": a$=a$: PRINT b$
190 a$=a$+"y"
200 PRINT "not reached"
