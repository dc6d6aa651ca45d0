// The Gold Bug's scene and gamble (GameWork::Item::kogane): the golden insect rises over the user
// and glitters away in a white flash while glitter keeps springing up around it, ever more slowly;
// then the field brightens and one CRandom draw doubles the user's money or takes it all
// (GoldBugGamble), after the user's pose. Each glitter draws twice; the gamble's draw comes after
// them all. The dispatcher then shows the new funds.
#pragma once

#include "gamework/item/CoFieldItemScene.h"
#include "gamework/rules/GoldBugGamble.h"

namespace GameWork {

class Param;

class CoKogane : public CoFieldItemScene {
public:
    static constexpr int kInsect = 350;
    static constexpr int kFirstGlitter = 351;
    static constexpr int kGlitters = 10;
    // The phase at which the glitter stops.
    static constexpr int kLastPhase = 30;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kLoaded, kRise, kGlitter, kFlashed, kFaded, kPosed };
    // What a glitter pass does after its glitter: the flash, the phase and the frame count; true
    // when the loop ends.
    bool AdvancePhase(Game::GameBehaviour& game);

    Param* m_param = nullptr;
    int m_phase = 0;
    int m_count = 0;
    GoldBugOutcome m_outcome;
};

} // namespace GameWork
