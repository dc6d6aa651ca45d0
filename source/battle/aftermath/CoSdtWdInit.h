// Builds the defeat menu: both fighters' status windows, the prompt, the menu window (slot 7) with
// one row per option in its colour (1 greyed), the menu's key-wait selection and its help line.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <vector>

namespace Battle {

class CoSdtWdInit : public QXFramework::Behaviour::Co {
public:
    CoSdtWdInit(int winner, int loser, const int* colours, const TextID* texts, int count);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_winner;
    int m_loser;
    std::vector<int> m_colours;
    std::vector<TextID> m_texts;
    int m_count;
    int m_row = 0;
};

} // namespace Battle
