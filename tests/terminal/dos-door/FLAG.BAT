@ECHO OFF
REM Bob calls a bingo: the door writes his game anew beside the old file,
REM then puts it in the old one's place.
C:
CD \BINGO
ECHO Bob Ray> BOB.TMP
CALL D:\BOBCARDS.BAT BOB.TMP 1
DEL BINGO.002
REN BOB.TMP BINGO.002
