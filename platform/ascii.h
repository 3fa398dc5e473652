#pragma once
// DOS upper case as the host layer and its users name it: the one in dostext/, which the
// file formats share without depending on the host layer.

#include "dostext/ascii_upper.h"

namespace bingo::platform {

using dostext::ascii_upper;

}  // namespace bingo::platform
