@ECHO OFF
REM BINGO.CFG in the current directory, written in DOS as the sysop types it
REM with COPY CON: 18 lines, each ending in CR LF; with CTRLZ as the first
REM parameter also the Ctrl-Z that ends the typing.
ECHO C:\PCB\PCBOARD.SYS> CFG.TMP
ECHO The Night Owl BBS, Leeds>> CFG.TMP
ECHO Ada>> CFG.TMP
ECHO Lovelace>> CFG.TMP
ECHO 123>> CFG.TMP
ECHO 500>> CFG.TMP
ECHO 4>> CFG.TMP
ECHO 60>> CFG.TMP
ECHO 2>> CFG.TMP
ECHO 5>> CFG.TMP
ECHO 4>> CFG.TMP
ECHO 7>> CFG.TMP
ECHO Y>> CFG.TMP
ECHO 1>> CFG.TMP
ECHO N>> CFG.TMP
ECHO 3>> CFG.TMP
ECHO C:\GEN\BLT5>> CFG.TMP
ECHO C:\GEN\BLT5G>> CFG.TMP
IF "%1"=="CTRLZ" GOTO ctrlz
COPY CFG.TMP BINGO.CFG > NUL
GOTO done
:ctrlz
COPY CFG.TMP+D:\CTRLZ.TXT BINGO.CFG > NUL
:done
DEL CFG.TMP
