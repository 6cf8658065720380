padding$=STRING$(100,"x")
filler=1
value=7
PROCshow
