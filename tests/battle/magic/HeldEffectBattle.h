// A battle between players 0 and 1 on the board, held once its introduction has run: a coroutine
// that never ends sits on top of the battle's stack, so that a test can start effect programs on
// the battle behaviour and step them frame by frame in the running game loop. While it lives, the
// real battle is made, its behaviour is noted and every message ends at once.
#pragma once

#include "battle/flow/BattleBehaviour.h"
#include "battle/standins/BattleScene.h"
#include "battle/standins/StandInMakers.h"
#include "game/BoardModeFixture.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"

#include <array>
#include <functional>
#include <memory>

namespace TestSupport {

class HeldEffectBattle {
public:
    using Enter = std::function<Game::GameMain*(const std::shared_ptr<BoardScene>&)>;

    ~HeldEffectBattle() { GameHarness::beforeFrame = nullptr; }

    // Starts the battle through enter (the fixture's Enter) and runs it to the hold and one frame
    // more; null when it does not come up.
    std::shared_ptr<Battle::BattleBehaviour> Start(const Enter& enter) {
        GameHarness::beforeFrame = [this] {
            auto b = m_battle.lock();
            if (m_holder || !b) return;
            m_holder = std::make_shared<Forever>();
            b->GetCoroutines().Start(m_holder);
        };
        m_scene = BoardScene::Steps({[](BoardScene& s) { Battle::BtStartBattle(s, 2, kFighters.data()); }});
        if (!enter(m_scene)) return nullptr;
        if (!FrameWatchdog().RunUntil([&] { return m_holder != nullptr; }, 50, "the introduction")) return nullptr;
        GameHarness::Frame();
        return Behaviour();
    }

    // The battle's behaviour; null before the introduction and after the battle.
    std::shared_ptr<Battle::BattleBehaviour> Behaviour() const {
        return std::dynamic_pointer_cast<Battle::BattleBehaviour>(m_battle.lock());
    }
    // The coroutine that holds the battle (null before the hold).
    const std::shared_ptr<QXFramework::Behaviour::Co>& Holder() const { return m_holder; }

private:
    class Forever : public QXFramework::Behaviour::Co {
    public:
        bool operator()(QXFramework::Behaviour::Ptr) override { return true; }
    };

    static constexpr std::array<std::int32_t, 2> kFighters{0, 1};
    std::weak_ptr<QXFramework::Behaviour> m_battle;
    std::shared_ptr<QXFramework::Behaviour::Co> m_holder;
    std::shared_ptr<BoardScene> m_scene;

    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    Game::Maker<void(QXFramework::Behaviour&)>::Scope m_seen{
        Battle::Makers::introduction, [this](QXFramework::Behaviour& b) { m_battle = b.shared_from_this(); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                            const std::vector<QXFramework::String_Arg>&, int)>::Scope
        m_messages{Game::Makers::messageWait,
                   [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                       return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                   }};
};

} // namespace TestSupport
