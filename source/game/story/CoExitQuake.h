// The quake that opens both exits of the last area: the board music starts, the quake's effect file
// is read on the loader thread "Read F_EF_45", then the board shakes without a break while sparks
// fall (C library draws, decoration only) for 300 frames; from frame 240 the acting player's piece
// sinks away. It ends faded out with the effect file erased again; the shake (board effect words A
// = 1, B = 1) goes on until the scene changes the words.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

#include <string>
#include <vector>

namespace Game {

class CoExitQuake : public QXFramework::Behaviour::Co {
public:
    static constexpr int kPasses = 300;
    static constexpr int kSinkPass = 240;
    static constexpr int kQuakeSound = 155;

    CoExitQuake(int player, int bgm) : m_player(player), m_bgm(bgm) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The loader thread's name and the file it reads ("/Field/Effect/EFFECT45_00.spranm").
    static const char* LoaderName() { return "Read F_EF_45"; }
    static const std::vector<std::string>& QuakeEffectFiles();

private:
    int m_player;
    int m_bgm;
    int m_effect = -1;
    int m_pass = 0;
    GameWork::EffectSetLoad m_load{GameWork::EffectSetLoad::Missing::kKeepPlace};
};

} // namespace Game
