// The play-style menu: 0 on this machine, 1 online, -1 cancelled.
#pragma once

#include "title/flow/EntryMenu.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title {

class TitleGo::IntSel : public EntryMenu {
public:
    // Made with the cursor on entry 0 and the result word 0.
    static std::shared_ptr<IntSel> Create();
    IntSel();

    static int s_result;
};

} // namespace Title
