// The current player becomes the devil: the record work of DevilRules::EnterDevilForm, the devil's
// stats, then the transformation over the darkened board with the effect set "EFFECT12_00.spranm"
// (a missing or damaged file is reported with its path and the sequence plays on with nothing to
// show). Draws nothing from CRandom.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

namespace GameWork {

class CoDevilSetParameter : public QXFramework::Behaviour::Co {
public:
    CoDevilSetParameter(int player, int keep) : player(player), keep(keep) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    int keep;

private:
    bool Wait(int frames, int next);
    bool Finish(QXFramework::Behaviour& self);
    // The sprite-list index of the effect set, -1 when it is missing.
    int Set() const;

    EffectSetLoad m_load{EffectSetLoad::Missing::kKeepPlace};
    int m_frames = 0;
    int m_next = 0;
    int m_count = 0;
};

} // namespace GameWork
