// The Nonap Beast's scene (GameWork::Magic::nenaizou): the beast the target held appears on the
// darkened board, swallows a swirl of particles (fxMode 6 of the draw routine) and the target
// staggers; then the board says what happened. Sleepy Time and Sozzle play it when the item blocks
// them. Its effect sets are read at once on the game thread.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

#include <memory>

namespace GameWork {

class CoNenaizou : public CoDamageSpell {
public:
    explicit CoNenaizou(int target);
    // A scene that ends early still takes its sets out of the list.
    ~CoNenaizou() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kShown,
        kSwallowed,
        kFirstSwirl,
        kSecondSwirl,
        kSwirled,
        kStaggered,
        kStaggeredAgain,
        kStood,
        kTold,
    };
    // Sends particle i from the beast's mouth toward a drawn target.
    void Particle(Game::GameBehaviour& game, int i);
    void EraseSets(QXFramework::Behaviour& owner);

    // The behaviour whose list holds the sets while they are loaded.
    std::weak_ptr<QXFramework::Behaviour> m_setsOwner;
};

} // namespace GameWork
