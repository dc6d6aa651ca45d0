// The whale's relocation (GameWork::Magic::BossWhale): while the whale is the villain (story stage 4
// with its event running) and a player is on the whale's sea (map 15), the whale says it will snack
// on another place and swims to a random square of cell 19 of its map, which uses up the villain's
// turn (Magic::whaleMoved 1). Otherwise, or when its map has no such square (then it stays where
// it is and nothing is drawn or said), whaleMoved is 0.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoBossWhale : public QXFramework::Behaviour::Co {
public:
    static constexpr int kStory = 4;
    static constexpr int kSeaMap = 15;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kSaid, kScrolled, kEnd };
};

} // namespace GameWork
