// Closes the take menu's window set: the menu's selection, both status windows, the menu window and
// the message window, and empties their registry slots.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoTakeCmdWdClr : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;
};

} // namespace Battle
