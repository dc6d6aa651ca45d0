// The magic box: ten field spells drawn from the magic weights of the story stage; the chosen one goes
// into the player's spell list (a full list asks what to drop).
#pragma once

#include "game/board/BoxRoulette.h"

namespace Game {

class BoxWindow::CoBoxMagic : public BoxRoulette {
public:
    explicit CoBoxMagic(BoxWindow* window);

protected:
    int DrawContent(int row) override;
    std::string ContentName(int content) override;
    int ContentIcon(int content) override;
    int ContentSound(int content) override;
    bool Apply(QXFramework::Behaviour& self, int content) override;
};

} // namespace Game
