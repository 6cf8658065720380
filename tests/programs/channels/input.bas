10 REM INPUT from the keyboard (here lines from standard input, not echoed)
20 INPUT A:PRINT A
30 INPUT A:PRINT A
40 INPUT A,B:PRINT A;" ";B
50 INPUT A,B:PRINT A;" ";B
60 INPUT "Prompt" A$:PRINT "[";A$;"]"
70 INPUT "Prompt",A$:PRINT "[";A$;"]"
80 INPUT "Prompt";A$:PRINT "[";A$;"]"
90 REM Refused numbers are asked for again with "?": &G, %2, an exponent too large
100 INPUT A:PRINT A
110 INPUT A%,B:PRINT A%;" ";B
120 REM Quoted strings: a doubled quote is one; the rest up to the comma is ignored
130 INPUT A$,B$:PRINT "[";A$;"][";B$;"]"
140 INPUT A$:PRINT "[";A$;"]"
150 REM Unquoted fields keep their trailing blanks; an empty field is empty
160 INPUT A$,B$,C$:PRINT "[";A$;"][";B$;"][";C$;"]"
170 REM LINE INPUT and INPUT LINE take whole lines, each variable its own
180 LINE INPUT A$,B$:PRINT "[";A$;"][";B$;"]"
190 INPUT LINE A$:PRINT "[";A$;"]"
200 REM A prompt among the variables drops the rest of the typed line
210 INPUT "a" A$ "b" B$:PRINT "[";A$;"][";B$;"]"
220 REM Prompt items: ' SPC and TAB(, then "?" after the separator
230 INPUT 'SPC 2 "x" TAB(6),A:PRINT A
240 REM Memory targets and the print column
250 DIM M% 20:INPUT M%?0,M%!1,|(M%+5),$(M%+13):PRINT M%?0;" ";M%!1;" ";|(M%+5);" ";$(M%+13);" ";M%?14
260 PRINT "xyz";:INPUT A:PRINT COUNT
270 REM A list with no variables reads nothing
280 INPUT "no variables":PRINT
290 REM At the end of the input INPUT gives Escape
300 ON ERROR PRINT REPORT$;" ";ERR:END
310 INPUT A
