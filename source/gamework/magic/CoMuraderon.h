// Local Assault (GameWork::Magic::Muraderon): monsters take the village on square (cx, cy). Mode 0
// plays the summoning burst over the village, mode 2 only the village's flash and shrink, any other
// mode no scene at all; then the village is taken over (GameWork::TakeOverVillage). A square that
// holds no village takes nothing. Army Attack runs mode 2 on each village it takes, naming the
// village itself.
#pragma once

#include "gamework/magic/CoPieceSpell.h"

namespace GameWork {

class CoMuraderon : public CoPieceSpell {
public:
    // village: the village index, or -1 to read it from the board's square kind at (cx, cy).
    CoMuraderon(int caster, int cx, int cy, int mode, int village = -1);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0, kPosed, kDarkened, kScrolled, kLoading, kBurst, kRedFlash, kPause, kSettle, kWhiteFlash,
        kShrink, kShrinkMore, kTakeOver,
    };
    int m_cx;
    int m_cy;
    int m_mode;
    int m_village;
};

} // namespace GameWork
