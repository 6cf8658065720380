10 REM Appending to a string variable, in place and moved, up to the limit.
20 a$="": b$="": c$=""
30 FOR i%=1 TO 300
40   a$+="ab"
50   b$=b$+"ab"
60   c$ += "abcdefghijklmnopq"
70 NEXT
80 PRINT LEN a$;" ";a$=b$;" ";LEN c$;" ";MID$(c$,5097,9)
90 d$="x": d$+="say ""hi""": d$+="-"+"+": PRINT d$
100 IF LEN d$>0 THEN d$+="!" ELSE d$+="?"
110 PRINT d$: e$=d$: d$+="": PRINT d$=e$
120 ON ERROR PRINT "error ";ERR;" at ";ERL;" ";LEN f$: END
130 f$=STRING$(65535,"z"): f$+="y": PRINT LEN f$;" ";RIGHT$(f$,2)
140 f$+="w"
150 PRINT "not reached"
