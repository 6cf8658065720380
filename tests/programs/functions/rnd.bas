REM The generator after RND(-1): plain RND gives the register's word,
REM RND(1) its fraction, RND(0) the same fraction again.
X=RND(-1)
PRINT ;RND;" ";RND
X=RND(-1)
PRINT RND(1)
PRINT RND(0)
PRINT RND(-5);" ";RND(-2147483648)
X=RND(-12345)
PRINT RND(6);" ";RND(-12345);" ";RND(6)
