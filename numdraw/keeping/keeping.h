#pragma once
// The keeping room of numdraw: what keeps a night whole and lets it be taken back. It
// holds the night's file access, the one way the steps reach files, which plans every
// write into the night's transaction and commits it (night_files), the files a night
// writes by name, the check of where they lie, the game directory's lock, the glue to the
// host's journals (an interrupted night finished or thrown away, an interrupted undo), the
// copies and record a committed night keeps, and the undo that puts them back.
// Used by the steps (night_files, the file names) and by the top of numdraw (the start-up,
// the runs of a night and of an undo); it uses the console and the night's context.

#include "numdraw/keeping/game_lock.h"
#include "numdraw/keeping/interrupted_night.h"
#include "numdraw/keeping/interrupted_runs.h"
#include "numdraw/keeping/night_file_names.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/keeping/night_keep.h"
#include "numdraw/keeping/night_places.h"
#include "numdraw/keeping/night_record.h"
#include "numdraw/keeping/undo_night.h"
