// A player coming back to life on the board by a carried revival item: the light opens over the
// darkened board, sparkles rise around it, four one-shot bursts play in turn, the piece gets up,
// and the light closes again. It changes only `battle` of the game record and draws nothing from
// CRandom (the sparkles use the C library's generator). The draw hooks are left cleared.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

namespace GameWork {

class CoAnmRevive : public QXFramework::Behaviour::Co {
public:
    // The five effect files, all loaded and all released at the end; the sprites play the first.
    static constexpr int kFileCount = 5;

    explicit CoAnmRevive(int player);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    // The one-shot animation of sprite 370 to start next; 5 once the piece has got up.
    int phase = 0;

private:
    bool Wait(int frames, int next);
    void AddSparkle(QXFramework::Behaviour& self);
    void ScaleLight(QXFramework::Behaviour& self, float delta);
    bool Finish(QXFramework::Behaviour& self);

    EffectSetLoad m_load{EffectSetLoad::Missing::kSkip};
    // The list index of the first file's set, -1 when it could not be loaded.
    int m_set = -1;
    int m_frames = 0;
    int m_next = 0;
    int m_count = 0;
    int m_frame = 0;
};

} // namespace GameWork
