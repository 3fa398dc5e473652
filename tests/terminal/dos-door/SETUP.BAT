@ECHO OFF
REM The board's drive as the sysop sets it up in DOS: the game in C:\BINGO,
REM the bulletins in C:\GEN, and the game's configuration ended by a Ctrl-Z.
C:
MD \BINGO
MD \GEN
CD \BINGO
CALL D:\WRITECFG.BAT CTRLZ
