// The layout of the main board (map kinds 0-3), for the files that draw the board as a whole.
#pragma once

#include "BoardLayout.h"

namespace DataGen {

BoardLayout MainBoardLayout();

} // namespace DataGen
