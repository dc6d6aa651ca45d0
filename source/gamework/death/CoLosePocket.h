// The loss of up to count (1-3) pieces of one pocket list of a player, items or field magic: each
// piece is drawn among the held slots, emptied at once and the list sorted again; an empty list
// draws no more. The pieces taken are announced together after the list has changed.
#pragma once

#include "framework/script/Behaviour.h"

#include <string>
#include <vector>

namespace GameWork {

class CoLosePocket : public QXFramework::Behaviour::Co {
public:
    enum class List { Items, Magic };

    CoLosePocket(List list, int player, int count, int flags)
        : m_list(list), m_player(player), m_count(count), m_flags(flags) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    List m_list;
    int m_player;
    int m_count;
    int m_flags;
    std::vector<std::string> m_lostNames;
};

} // namespace GameWork
