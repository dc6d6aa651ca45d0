// The rocks that goods dropped on the board (rock records 0-3) at the start of every turn: each
// counts its lifetime down, and a rock whose lifetime runs out crumbles in a scene of its own on
// its square (the board scrolls there, the rock breaks up, a message says it has vanished) and its
// record is emptied. The rocks that follow the players (records 4-7) are not counted here.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>
#include <string>

namespace GameWork {
class CoLoadEffectSets;
}

namespace Game {

class CoCheckRock : public QXFramework::Behaviour::Co {
public:
    static constexpr int kGoodsRocks = 4;
    // The crumbling effect, its thread and its sequence.
    static constexpr const char* kEffectFile = "EFFECT01_00.spranm";
    static constexpr const char* kLoaderName = "Read F_EF_01";
    static constexpr int kCrumbleSequence = 2;

    ~CoCheckRock() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The goods a rock is named after by its turn word: the Rugged Rock when bits 8-15 are set,
    // else the Block Rock.
    static int RockItem(unsigned turn);
    // That goods' name in the current language.
    static std::string RockName(unsigned turn);

private:
    void EraseEffect(QXFramework::Behaviour& self);

    int m_frame = 0;
    int m_rock = 0;
    std::shared_ptr<GameWork::CoLoadEffectSets> m_loader;
    std::weak_ptr<QXFramework::Behaviour> m_owner;
};

} // namespace Game
