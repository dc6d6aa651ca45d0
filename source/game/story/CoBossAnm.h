// A boss lands on the board: the board darkens, the arrival effect plays, a large picture of the
// boss swoops down twice across the screen, the boss drops onto its square out of a flash and the
// board brightens. Kind 0 (an ordinary appearance) also takes the village it lands on. The effect
// is read on the "Read F_EF_44" thread and erased at the end, so the sprite list keeps its length.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

#include <memory>

namespace QXFramework {
class Object;
}

namespace Game {

class CoBossAnm : public QXFramework::Behaviour::Co {
public:
    CoBossAnm(int village, int kind) : village(village), kind(kind) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Step 1 for kind 0: the village's guard goes back to a default record and the boss holds the
    // village (owner 6). Nothing for other kinds or without a village.
    static void TakeVillage(int village, int kind);

    int frame = 0;
    int village;
    int kind;
    int step = 0;
    int step2 = 0;
    // Where the arrival effect sits in the sprite list.
    int effect = -1;
    std::shared_ptr<QXFramework::Object> bossSprite;

private:
    bool Wait(int frames, int next);

    GameWork::EffectSetLoad m_load{GameWork::EffectSetLoad::Missing::kKeepPlace};
    int m_next = 0;
};

} // namespace Game
