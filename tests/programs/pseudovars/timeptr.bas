REM TIME=, TIME$=, FILEPATH$=, PTR#= and EXT#=
TIME=1000: T%=TIME: PRINT "TIME=1000: ";T%>=1000 AND T%<1100
TIME$="Mon,01 Jan 2001.00:00:00": PRINT "TIME$= accepted"
FILEPATH$="/tmp/lib/,lib/": PRINT "FILEPATH$=: ";FILEPATH$
FILEPATH$="": PRINT "FILEPATH$="""": [";FILEPATH$;"]"
F%=OPENIN "timeptr.bas"
PTR#F%=4: PRINT "PTR#=4: ";PTR#F%;" ";CHR$ BGET#F%;" ";PTR#F%
S%=EXT#F%: PTR#F%=S%+10: PRINT "PTR# beyond the end: ";PTR#F%-S%;" ";BGET#F%
EXT#F%=0: PRINT "EXT#= changes nothing: ";EXT#F%=S%
PTR#F%=-1
