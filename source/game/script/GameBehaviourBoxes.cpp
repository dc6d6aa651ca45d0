// The treasure-box actions and the world-map action of the board behaviour. The box actions wrap
// the box sequence in a small coroutine of their own that shows the box window while the sequence
// runs and until the window has finished; the world-map action runs the world map as a behaviour of
// its own and waits for its script to end.
#include "game/atlas/Atlas.h"
#include "game/board/BoxWindowCoBoxItem.h"
#include "game/board/BoxWindowCoBoxMagic.h"
#include "game/board/BoxWindowCoBoxMoney.h"
#include "game/board/BoxWindowCoBoxRed.h"
#include "game/board/BoxWindowCoBoxSpecial.h"
#include "game/board/BoxWindowCoGirlsGetItem.h"
#include "game/board/BoxWindowCoGirlsGetMagic.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"

#include "foundation/records/WorldRecord.h"

#include <functional>

namespace Game {

namespace GameBehaviourBoxesLocal {

// The Param of the fighter the game record's current player names: a player's, or an enemy
// table entry's; null for any other number.
GameWork::Param* CurrentFighterParam() {
    const int fighter = GameWork::World().currentPlayer;
    if (fighter >= 0 && fighter < 4) {
        if (fighter >= GameWork::GetPlayerCount()) return nullptr;
        return &GameWork::GetPlayerParam(fighter).p;
    }
    if (fighter >= 4 && fighter - 4 < GameWork::WorldRecord::kEnemyCount)
        return &GameWork::GetEnemy(fighter - 4).p;
    return nullptr;
}

// Draws the box window while the box sequence runs and until the window is no longer active.
class CoBoxAction : public QXFramework::Behaviour::Co {
public:
    using MakeSequence = std::function<std::shared_ptr<QXFramework::Behaviour::Co>(BoxWindow*)>;
    explicit CoBoxAction(MakeSequence makeSequence) : m_makeSequence(std::move(makeSequence)) {}
    ~CoBoxAction() override { RemoveHook(); }

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        switch (m_resume) {
        case 0:
            m_owner = std::dynamic_pointer_cast<GameBehaviour>(self);
            if (!m_owner) break;
            m_main = m_owner->GetMain();
            if (m_main) m_main->GetMidDrawHooks().Add(m_owner->boxDrawHook);
            m_owner->GetCoroutines().Start(m_makeSequence(&m_owner->boxWindow));
            m_resume = 1;
            return true;
        case 1:
            // The sequence has ended; the window may still be closing.
            if (m_owner->boxWindow.IsActive()) return true;
            break;
        default:
            break;
        }
        RemoveHook();
        m_owner.reset();
        m_resume = kFinished;
        return false;
    }

private:
    void RemoveHook() {
        if (m_main && m_owner) m_main->GetMidDrawHooks().Remove(m_owner->boxDrawHook);
        m_main = nullptr;
    }

    MakeSequence m_makeSequence;
    std::shared_ptr<GameBehaviour> m_owner;
    QXFramework::Main* m_main = nullptr;
};

// Runs the world map as a behaviour of the caller's Main until the map's script has ended.
class CoAtlas : public QXFramework::Behaviour::Co {
public:
    CoAtlas() : m_atlas(Makers::atlas()) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_main = self ? self->GetMain() : nullptr;
            if (!m_main || !m_atlas) {
                m_resume = kFinished;
                return false;
            }
            m_main->AddBehaviour(m_atlas);
            m_atlas->Start();
            m_resume = 1;
        }
        if (!m_atlas->GetCoroutines().Empty()) return true;
        m_main->RemoveBehaviour(m_atlas);
        m_resume = kFinished;
        return false;
    }

private:
    std::shared_ptr<Game::Atlas> m_atlas;
    QXFramework::Main* m_main = nullptr;
};

template <class Sequence>
CoBoxAction::MakeSequence SequenceMaker(const Maker<std::shared_ptr<Sequence>(BoxWindow*)>& maker) {
    return
        [&maker](BoxWindow* window) -> std::shared_ptr<QXFramework::Behaviour::Co> { return maker(window); };
}

} // namespace GameBehaviourBoxesLocal

bool GameBehaviour::BoxItem() {
    return StartCo(MakeCo<GameBehaviourBoxesLocal::CoBoxAction>(GameBehaviourBoxesLocal::SequenceMaker(Makers::boxItem)));
}

bool GameBehaviour::BoxMagic() {
    return StartCo(MakeCo<GameBehaviourBoxesLocal::CoBoxAction>(GameBehaviourBoxesLocal::SequenceMaker(Makers::boxMagic)));
}

bool GameBehaviour::BoxRed() {
    return StartCo(MakeCo<GameBehaviourBoxesLocal::CoBoxAction>(GameBehaviourBoxesLocal::SequenceMaker(Makers::boxRed)));
}

bool GameBehaviour::BoxMoney() {
    return StartCo(MakeCo<GameBehaviourBoxesLocal::CoBoxAction>(GameBehaviourBoxesLocal::SequenceMaker(Makers::boxMoney)));
}

bool GameBehaviour::BoxSpecial() {
    return StartCo(Makers::boxSpecial(GameBehaviourBoxesLocal::CurrentFighterParam()));
}

std::shared_ptr<BoxWindow::CoGirlsGetItem> GameBehaviour::GirlsGetItem() {
    return HandleCo(Makers::girlsGetItem(GameBehaviourBoxesLocal::CurrentFighterParam()));
}

std::shared_ptr<BoxWindow::CoGirlsGetMagic> GameBehaviour::GirlsGetMagic() {
    return HandleCo(Makers::girlsGetMagic(GameBehaviourBoxesLocal::CurrentFighterParam()));
}

bool GameBehaviour::Atlas() {
    return StartCo(MakeCo<GameBehaviourBoxesLocal::CoAtlas>());
}

} // namespace Game
