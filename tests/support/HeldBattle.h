// A battle on the board, held once its introduction has run: a coroutine that never ends sits on
// top of the battle's stack, so that a test can start battle sequences (effect programs, the
// aftermath's menus) on the battle behaviour and step them frame by frame in the running game loop.
// While it lives, the real battle is made and its behaviour is noted; with instant messages (the
// default) every message ends at once, else messages run for real and wait for the pads.
#pragma once

#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/CoS3TransFadeWait.h"
#include "game/BoardModeFixture.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "support/BoardScene.h"
#include "support/FrameWatchdog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace TestSupport {

class HeldBattle {
public:
    using Enter = std::function<Game::GameMain*(const std::shared_ptr<BoardScene>&)>;

    // fighters: the battle's fighters (0-3 players, 4 and up enemy records), at least two.
    explicit HeldBattle(std::vector<std::int32_t> fighters = {0, 1}, bool instantMessages = true)
        : m_fighters(std::move(fighters)) {
        if (instantMessages)
            m_messages.emplace(Game::Makers::messageWait,
                               [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                                   return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                               });
    }
    ~HeldBattle() { GameHarness::beforeFrame = nullptr; }
    HeldBattle(const HeldBattle&) = delete;
    HeldBattle& operator=(const HeldBattle&) = delete;

    // Starts the battle through enter (the fixture's Enter) and runs it to the hold and one frame
    // more; null when it does not come up.
    std::shared_ptr<Battle::BattleBehaviour> Start(const Enter& enter) {
        GameHarness::beforeFrame = [this] {
            auto b = m_battle.lock();
            if (m_holder || !b) return;
            // The hold comes once the fighters' fade-ins are over and the screen brightens.
            if (!b->GetCoroutines().Empty() &&
                dynamic_cast<Battle::CoS3TransFadeWait*>(b->GetCoroutines().Top().get()))
                return;
            m_holder = std::make_shared<Forever>();
            b->GetCoroutines().Start(m_holder);
        };
        const std::vector<std::int32_t> fighters = m_fighters;
        m_scene = BoardScene::Steps({[fighters, preload = preload](BoardScene& s) {
            if (preload) Battle::PreloadBattleScene(int(fighters.size()), fighters.data());
            Battle::BtStartBattle(s, int(fighters.size()), fighters.data());
        }});
        if (!enter(m_scene)) return nullptr;
        if (!FrameWatchdog().RunUntil([&] { return m_holder != nullptr; }, 400, "the introduction"))
            return nullptr;
        // The introduction leaves the camera at the last fighter it brought in; the actions start
        // under the command camera, as the battle moves it there after the introduction.
        Battle::StartCameraTween(nullptr, Battle::kCommandCamera, 0, false);
        GameHarness::Frame();
        return Behaviour();
    }

    // Whether Start loads the battle's stage and icons first, as the board's battle entry does (the
    // fighters' faces are drawn from the icons).
    bool preload = false;

    // The battle's behaviour; null before the introduction and after the battle.
    std::shared_ptr<Battle::BattleBehaviour> Behaviour() const {
        return std::dynamic_pointer_cast<Battle::BattleBehaviour>(m_battle.lock());
    }
    // The coroutine that holds the battle (null before the hold).
    const std::shared_ptr<QXFramework::Behaviour::Co>& Holder() const { return m_holder; }
    // True once everything pushed above the hold has ended (the hold is on top again).
    bool BackToHold() const {
        auto b = Behaviour();
        return b && m_holder && !b->GetCoroutines().Empty() && b->GetCoroutines().Top() == m_holder;
    }

private:
    class Forever : public QXFramework::Behaviour::Co {
    public:
        bool operator()(QXFramework::Behaviour::Ptr) override { return true; }
    };

    using MessageMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>;

    std::vector<std::int32_t> m_fighters;
    std::weak_ptr<QXFramework::Behaviour> m_battle;
    std::shared_ptr<QXFramework::Behaviour::Co> m_holder;
    std::shared_ptr<BoardScene> m_scene;

    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    Game::Maker<void(QXFramework::Behaviour&)>::Scope m_seen{
        Battle::Makers::introduction, [this](QXFramework::Behaviour& b) { m_battle = b.shared_from_this(); }};
    std::optional<MessageMaker::Scope> m_messages;
};

} // namespace TestSupport
