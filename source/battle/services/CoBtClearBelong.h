// A fighter loses, by mask, all items (1), all field magic (2) and its money when it is above 0
// (4); with the message flag each loss is told, and the loss of money is followed by the current
// cash. Items and magic live in a player's record: for a monster slot those bits do nothing.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBtClearBelong : public QXFramework::Behaviour::Co {
public:
    CoBtClearBelong(int slot, int lossMask, bool withMessage)
        : m_slot(slot), m_mask(lossMask), m_message(withMessage) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step : int { kItems = 0, kMagic, kMoney, kCash, kDone };

    int m_slot;
    int m_mask;
    bool m_message;
};

} // namespace Battle
