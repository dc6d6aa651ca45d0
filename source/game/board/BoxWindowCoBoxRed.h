// The red box: ten entries drawn from the red weights of the story stage, good and bad surprises:
// money gained or lost, treasures, damage, items and spells gained or lost, status ailments and
// equipment. The Purse String (treasure 83) keeps money, the Designer Bag (82) goods and the
// Protective Charm (84) health and status from harm; losses never take more than is held.
#pragma once

#include "game/board/BoxRoulette.h"

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class BoxWindow::CoBoxRed : public BoxRoulette {
public:
    explicit CoBoxRed(BoxWindow* window);

    // The sound an entry makes when it is chosen.
    static int EntrySound(int entry);

protected:
    int DrawContent(int row) override;
    std::string ContentName(int content) override;
    int ContentIcon(int content) override;
    int ContentSound(int content) override;
    bool Apply(QXFramework::Behaviour& self, int content) override;

private:
    // One loss of a held item (magic false) or spell: a random slot, its message, then it goes.
    bool LoseOne(QXFramework::Behaviour& self, bool magic);

    GameWork::PlayerParam* m_playerParam = nullptr;
    GameWork::Param* m_param = nullptr;
    int m_slot = -1;
};

} // namespace Game
