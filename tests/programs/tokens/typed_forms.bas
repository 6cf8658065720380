REM Lines of a file pass through the tokeniser: abbreviations,
REM constants in their short and long forms, doubled quotes.
P.255;" ";257;" ";-1;" ";&FFFFFFFF;" ";%101;" ";&10
PRINT "a""b";1.5;" ";1E3;" ";-0.5
  A%=7:B%=A%+1:PRINTB%
