@ECHO OFF
REM A new game: two players buy their cards, and the sales go on for two
REM more nights. The door starts one only when the last game's files are gone.
C:
CD \BINGO
IF EXIST BINGO.000 GOTO running
ECHO  2  5  1  0  0  50  3  2  2  0> BINGO.000
ECHO Alice Waters> BINGO.001
ECHO  1>> BINGO.001
ECHO  0>> BINGO.001
ECHO  0>> BINGO.001
ECHO  7  22  38  47  64>> BINGO.001
ECHO  6  25  44  58  69>> BINGO.001
ECHO  14  28  0  49  74>> BINGO.001
ECHO  9  20  34  55  63>> BINGO.001
ECHO  1  23  45  50  68>> BINGO.001
ECHO Bob Ray> BINGO.002
CALL D:\BOBCARDS.BAT BINGO.002 0
GOTO end
:running
ECHO NEWGAME.BAT: the last game's BINGO.000 is still there>> D:\PROBLEMS.TXT
:end
