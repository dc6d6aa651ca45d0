// The item box: ten items drawn from the item weights of the story stage; the chosen one goes into the
// player's pocket (a full pocket asks what to drop).
#pragma once

#include "game/board/BoxRoulette.h"

namespace Game {

class BoxWindow::CoBoxItem : public BoxRoulette {
public:
    explicit CoBoxItem(BoxWindow* window);

protected:
    int DrawContent(int row) override;
    std::string ContentName(int content) override;
    int ContentIcon(int content) override;
    int ContentSound(int content) override;
    bool Apply(QXFramework::Behaviour& self, int content) override;
};

} // namespace Game
