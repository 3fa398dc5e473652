@ECHO OFF
REM SEEFILE step directory name: notes in D:\SEEN\step\EXIST.TXT that
REM C:\directory\name exists, and keeps the file as TYPE shows it.
IF NOT EXIST C:\%2\%3 GOTO end
ECHO %2\%3>> D:\SEEN\%1\EXIST.TXT
TYPE C:\%2\%3 > D:\SEEN\%1\%2\%3
:end
