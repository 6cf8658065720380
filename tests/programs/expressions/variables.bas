10 A%=5: B=2.5: C$="x"
20 PRINT ;A%*B;" ";C$+C$;" ";-A%;" ";+B
30 PRINT D
