10 REM Parts of a variable's string stored back into it, into another
20 REM variable or element, and kept while the variable changes
30 A$="abcdefghij": A$=LEFT$(A$,9): PRINT A$
40 A$=MID$(A$,2): PRINT A$
50 A$=RIGHT$(A$,7): PRINT A$
60 A$=MID$(A$,2,5): PRINT A$
70 B$=LEFT$(A$,4): A$="xyz": PRINT B$;" ";A$
80 DIM C$(3): C$(1)="0123456789": C$(2)=LEFT$(C$(1),3): C$(1)=MID$(C$(1),3,4): PRINT C$(1);" ";C$(2)
90 C$(2)=LEFT$(C$(2),1): C$(3)=C$(2)+RIGHT$(C$(1),2): PRINT C$(2);" ";C$(3)
100 D$="abcdefgh": PRINT LEFT$(D$,3)+FNchange+LEFT$(D$,2);" ";D$
110 PRINT FNlocal("abcdef");" ";FNlocal("uvwxyz")
120 E$="abcd": E$+=LEFT$(E$,2): PRINT E$
130 F$="one two": F$=LEFT$(F$,0): PRINT "[";F$;"]";LEN(F$)
140 G$="": FOR I%=1 TO 20: G$=LEFT$("abcdefghijklmnopqrstuvwxyz",I%): NEXT: PRINT G$
150 END
160 DEF FNchange: D$="ZZZZZZZZ": ="-"
170 DEF FNlocal(s$): LOCAL t$: t$=s$+"!": =LEFT$(t$,3)
