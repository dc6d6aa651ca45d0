// Closing the equipment take's windows: the list's key-wait frame is freed, the two lists and the
// comparison line close, and their registry slots are emptied. Started by CoBedMain::BtaEnd.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBtaEnd : public QXFramework::Behaviour::Co {
public:
    CoBtaEnd(int selection, int windowBase) : m_selection(selection), m_windowBase(windowBase) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_selection;
    int m_windowBase;
};

} // namespace Battle
