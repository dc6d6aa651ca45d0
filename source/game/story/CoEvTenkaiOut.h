// The heavens' exit, after Deus's defeat (TURN `event` 10 or more): the quake, then every player in
// the heavens (maps 19 and 20) is flung out (C library draws, decoration only) while motes float,
// every player's conditions are reset, and when the acting player sides with the Great Demon Lord
// (flg 0x200) everyone gathers at (63, 50) to quarrel over the crown.
#pragma once

#include "game/story/ExitScene.h"
#include "gamework/item/EffectSetLoad.h"

#include <array>

namespace Game {

class GameBehaviour;

class CoEvTenkaiOut : public ExitScene {
public:
    static constexpr int kGatherColumn = 63;
    static constexpr int kGatherRow = 50;
    // Per speaker type 0-7, three voices {key 1, key 2}: the acting player's first line, the other
    // players' lines, the acting player's closing line.
    static const std::array<std::array<std::array<int, 2>, 3>, 8> kVoices;


    // A player's conditions after the heavens: flg keeps only 0x200, the battle state and statuses
    // are cleared (status 29 is -1), and the player's rock record is emptied.
    static void ResetConditions(int player);

private:
    bool Step(GameBehaviour* game) override;

    bool Speak(GameBehaviour& game, int speaker, int voice, TextID line, int flags, int look);

    int m_effect = -1;
    int m_player = 0;
    int m_count = 0;
    GameWork::EffectSetLoad m_load{GameWork::EffectSetLoad::Missing::kKeepPlace};
};

} // namespace Game
