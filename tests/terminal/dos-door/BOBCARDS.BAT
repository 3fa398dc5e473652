@ECHO OFF
REM BOBCARDS file flag: the rest of Bob's game after his name, appended to
REM the file: two cards, the bingo flag as given, not yet confirmed.
ECHO  2>> %1
ECHO  %2>> %1
ECHO  0>> %1
ECHO  9  29  39  51  61>> %1
ECHO  2  16  35  59  70>> %1
ECHO  12  18  0  46  66>> %1
ECHO  5  30  41  57  71>> %1
ECHO  11  26  32  60  75>> %1
ECHO  8  20  39  49  65>> %1
ECHO  7  19  41  54  64>> %1
ECHO  13  21  0  53  67>> %1
ECHO  6  28  38  58  69>> %1
ECHO  10  30  44  51  72>> %1
