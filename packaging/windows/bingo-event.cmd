@echo off
rem A board event for the Bingo nightly run: the board's event scheduler (or the Task
rem Scheduler, see bingo-night.xml) runs this once a day. Every night's transcript is
rem added to the log.
cd /d C:\BBS\DOORS\BINGO || exit /b 1
"C:\Program Files\Bingo\numdraw.exe" Bingo.CFG EVENT >> C:\BBS\LOGS\bingo.log 2>&1
