// The money box: ten amounts drawn from the money weights of the story stage; the chosen amount is
// added to the player's money.
#pragma once

#include "game/board/BoxRoulette.h"

namespace Game {

class BoxWindow::CoBoxMoney : public BoxRoulette {
public:
    explicit CoBoxMoney(BoxWindow* window);

protected:
    int DrawContent(int row) override;
    std::string ContentName(int content) override;
    int ContentIcon(int content) override;
    int ContentSound(int content) override;
    bool Apply(QXFramework::Behaviour& self, int content) override;
};

} // namespace Game
