// The Antidote's picture (the dispatch has already cleared the ailments): a glow opens over the
// darkened board, twenty sparks fly out to targets drawn from CRandom (six draws a spark), and for
// 80 frames a sparkle comes up every fourth frame on a free sparkle sprite (none when all ten
// show), each with three draws and one more while its spark is there.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoAmago : public CoItemScene, public Game::ClearsFlag20 {
public:
    static constexpr int kSparks = 20;
    static constexpr int kSparkleFrames = 80;

    bool operator()(Ptr self) override;

protected:
    // The sparks' (drops') effect mode ends with the picture.
    void Closed() override;

private:
    // Spark k: its sprite, and its target and step in the Item's flying-sprite arrays.
    void LaunchSpark(const Ptr& self, int k) const;
};

} // namespace GameWork
