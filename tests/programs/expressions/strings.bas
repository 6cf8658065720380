10 A$="hello"
20 B$=A$+" "+"world"
30 PRINT B$;" ";A$
40 PRINT ;"ABC"<"ABD";" ";"AB"<"ABC";" ";""<"A";" ";"B">"ABC";" ";"a">"B";" ";"A"="a";" ";"AB"="AB"
50 PRINT "a""b";"";""+"c"+""
60 PRINT "1"+1
