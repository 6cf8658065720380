10 REM The report and call trace name the library that holds the lines
20 X=FNouter
