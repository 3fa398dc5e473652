#pragma once
// The support library's scratch directories and whole-file helpers in one include (the
// PC rigs are in scratch_pc.h).

#include "support/host_files.h"
#include "support/scratch_dir.h"
