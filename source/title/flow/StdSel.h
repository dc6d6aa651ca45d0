// The new-or-continue menu of a game on this machine: 0 new game, 1 continue, -1 cancelled.
#pragma once

#include "title/flow/EntryMenu.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title {

class TitleGo::StdSel : public EntryMenu {
public:
    // Made with the cursor on entry 0 and the result word 0.
    static std::shared_ptr<StdSel> Create();
    StdSel();

    static int s_result;
};

} // namespace Title
