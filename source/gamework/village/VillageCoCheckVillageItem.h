// Whether an item may be used in a village (Village::CheckVillageItem): not while the player's power
// is sealed, and only the Charm Potion, the Gag Gift and the Honeytrap. Unless quiet, a refusal is
// shown in the message window and the list's cursor is read again. itemCheckResult: 0 usable, -1 not.
#pragma once

#include "gamework/village/Village.h"

namespace GameWork {

class Village::CoCheckVillageItem : public QXFramework::Behaviour::Co {
public:
    CoCheckVillageItem(Village& village, int item, int quiet)
        : m_village(village), m_item(item), m_quiet(quiet) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step { kCheck, kShown };
    Village& m_village;
    int m_item;
    int m_quiet;
};

} // namespace GameWork
