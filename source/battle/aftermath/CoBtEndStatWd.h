// The status windows of both fighters for the take menus: side 0's window (slot 5) slides in from
// the left, side 1's (slot 6) from the right; the English layout moves them apart.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoBtEndStatWd : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_column = 0;
    int m_row = 0;
};

} // namespace Battle
