// The group menu: 0 open a group, 1 join a group, 2 continue a saved online game, -1 cancelled.
#pragma once

#include "title/flow/EntryMenu.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title {

class TitleGo::CmcSel : public EntryMenu {
public:
    // Made with the cursor on entry 0 and the result word 0.
    static std::shared_ptr<CmcSel> Create();
    CmcSel();

    static int s_result;
};

} // namespace Title
