// Where the goods lists' help reports each text it shows: the help mode, the entry under the cursor
// and the text. The game binds nothing; a test binds a recorder through
// Utility::Service<GameWork::IGoodsHelpLog>::Scope.
#pragma once

#include "foundation/text/GameText.h"

#include <string>

namespace GameWork {

class IGoodsHelpLog {
public:
    virtual ~IGoodsHelpLog() = default;
    // text is 0 when the entry has no help and the window was only cleared.
    virtual void Shown(int mode, int entry, TextID text, const std::string& shown) {}
};

} // namespace GameWork
