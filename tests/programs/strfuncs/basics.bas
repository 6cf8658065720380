10 REM LEN, ASC, CHR$, STR$ and VAL
20 PRINT ;LEN "";" ";ASC "";" ";ASC CHR$ 200
30 PRINT CHR$ 321;ASC CHR$ 256;" ";ASC CHR$ -1;" ";LEN CHR$ 0
40 PRINT STR$ 7;" ";STR$ -7;" ";STR$~10;" ";STR$~-1;" ";STR$ 1.5
50 PRINT STR$ 1E10;" ";STR$ 0.1;" ";STR$(1/3);" ";STR$ 3.0;" ";STR$ 1E-5
60 REM @% with the STR$ flag: format F, 2 digits; then the flag clear
70 @%=&01020205: PRINT STR$ PI
80 @%=&00020205: PRINT STR$ PI
90 @%=&01000A00: PRINT STR$(2/3)
100 @%=&90A
110 REM The field width of @% never pads STR$
120 A$=STR$ 12.5: PRINT ;LEN A$;" ";A$
130 PRINT ;VAL "";" ";VAL "  -12abc";" ";VAL "3.5E2";" ";VAL "abc";" ";VAL "&10"
140 PRINT ;VAL "2147483647";" ";VAL "2147483648";" ";VAL "1.";" ";VAL STR$ 0.1
150 PRINT ;LEN STRING$(3,"ab");" ";STRING$(3,"ab");"|";STRING$(0,"x");"|";STRING$(-1,"x");"|"
