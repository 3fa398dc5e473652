#pragma once
// The season's scratch directory, in memory where there is one (support/scratch_dir.h).

#include "support/scratch_dir.h"

namespace bingo::reliability {

using FuzzScratch = bingo::testing::MemoryScratchDir;

}  // namespace bingo::reliability
