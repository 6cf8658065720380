10 REM GET$ and INKEY$ take their keys from standard input
20 A$=GET$: B$=INKEY$ 0
30 PRINT A$;B$;" ";LEN A$;LEN B$
