REM What the plain stream writes: characters 32 to 255, the bell,
REM backspace (also for delete), line feed, carriage return and escape;
REM every other code is dropped with its parameter bytes.
PRINT "A";CHR$(7);CHR$(8);CHR$(127);CHR$(27);CHR$(200);CHR$(255);
PRINT CHR$(9);CHR$(11);CHR$(12);CHR$(30);CHR$(26);CHR$(20);"B";
PRINT CHR$(17);"x";CHR$(22);"7";CHR$(19);"12345";"C";
PRINT CHR$(23);CHR$(1);STRING$(8,CHR$(0));"D";
PRINT CHR$(28);"0439";CHR$(31);"12";"E";
PRINT CHR$(1);"p";CHR$(2);CHR$(3);CHR$(14);CHR$(15);CHR$(21);CHR$(6);CHR$(0);"F"
PRINT "MODE ";MODE;" POS ";POS;" VPOS ";VPOS
