// The scene that reopens the box squares when the devil's Keep Moving runs out: the board's main
// map around the first continent's temple, and the message. CoDevilEventShop is the same for the
// shops and banks. The turn loop shows the acting player's own map again afterwards.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoDevilEventBox : public QXFramework::Behaviour::Co {
public:
    static constexpr int kColumn = 66;
    static constexpr int kRow = 60;
    static constexpr int kFadeFrames = 32;

    CoDevilEventBox() : CoDevilEventBox(kBoxesOpenText) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int text;

protected:
    static constexpr int kBoxesOpenText = 1213;
    explicit CoDevilEventBox(int text) : text(text) {}
};

} // namespace GameWork
