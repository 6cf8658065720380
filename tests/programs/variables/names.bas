10 abc=1.5: abc%=2: abc$="three"
20 PRINT abc;" ";abc%;" ";abc$
30 abc=abc+1: abc%=abc%*10: abc$=abc$+"!"
40 PRINT abc;" ";abc%;" ";abc$
50 abcd=4: ab=5: PRINT abc;" ";abcd;" ";ab
60 PRINT ~@%;" ";A%;" ";Z%
70 A%=1: Z%=26: PRINT A%+Z%
