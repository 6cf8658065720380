10 C%=C%+1
20 CHAIN "chain"+"ping.bas"
