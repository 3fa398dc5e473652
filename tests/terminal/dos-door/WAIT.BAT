@ECHO OFF
REM WAIT night: waits until the host has run the night and made
REM D:\NIGHTn.END. DOSBox sees a file made on the host only once the drive's
REM cache is cleared, and RESCAN clears the current drive's.
D:
:wait
RESCAN > NUL
IF NOT EXIST NIGHT%1.END GOTO wait
