// A story scene on the real board, started through its maker and played with computer players only
// until it has ended: the board as a turn shows it (the road sprites first in the list, map 0 read),
// the generator's state before and after, the messages shown, and the scene's objects.
#pragma once

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/BoardModeFixture.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FieldResources.h"
#include "game/rules/FinalBoss.h"
#include "game/turn/TurnSteps.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <functional>
#include <memory>

namespace StorySceneTesting {

using TestSupport::BoardRecord;
using SceneMaker = std::function<std::shared_ptr<QXFramework::Behaviour::Co>()>;

inline CRandom::State RandomState() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state;
}

// The state after n more draws from state.
inline CRandom::State Advanced(CRandom::State state, int n) {
    CRandom copy(0);
    copy.SetState(state);
    for (int i = 0; i < n; ++i)
        copy.Step();
    copy.GetState(state);
    return state;
}

// The value CRandom::Rand gives as the n-th draw (from 0) after state.
inline std::uint32_t DrawAfter(const CRandom::State& state, int n) {
    CRandom copy(0);
    copy.SetState(Advanced(state, n));
    return (copy.Step() % 0xFFFFFFFEu) >> 1;
}

inline bool Same(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

inline GameWork::Param& Boss() {
    return GameWork::World().enemies[Game::kBossRecord].m_param.p;
}

inline BoardRecord Computers(int players) {
    BoardRecord board;
    for (int i = 0; i < players; ++i)
        board.Computer(1, GameWork::PlayerParam::ComType::Normal, i);
    return board;
}

class StorySceneTest : public BoardModeTest {
protected:
    // The record, with a boss that stands (alive) in the boss slot.
    void UseBoard(const BoardRecord& board) {
        UseRecord(board);
        Boss().hp = 100;
        Boss().max_hp = 100;
    }
    // Plays the scene on a board scene until it has ended (false when it does not within budget).
    // prepare runs on the board first; draw hook 1 stays empty unless boardHook is set.
    bool Play(const SceneMaker& make, int budget = 3000, std::function<void(TestSupport::BoardScene&)> prepare = {},
              bool boardHook = false) {
        frames = 0;
        scene = TestSupport::BoardScene::Steps({
            [&, prepare, boardHook](TestSupport::BoardScene& s) {
                if (boardHook)
                    s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                else
                    s.SetDrawHooks(nullptr, nullptr, s.shared_from_this());
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                const Game::FieldResources& resources = Game::GetFieldResources();
                s.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(resources.roadSprites.begin(),
                                                                         resources.roadSprites.end()));
                s.ReadMap(0);
                if (prepare) prepare(s);
                spritesBefore = s.SpriteAnimeCount();
                before = RandomState();
            },
            [make](TestSupport::BoardScene& s) { s.StartCo(make()); },
            [&](TestSupport::BoardScene&) { after = RandomState(); },
        });
        if (!Enter(scene)) return false;
        return TestSupport::FrameWatchdog(&messages).RunUntil(
            [&] {
                ++frames;
                return scene->Finished();
            },
            budget, "the story scene");
    }
    int Shown(int textId) const {
        int n = 0;
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId == textId) ++n;
        return n;
    }
    QXFramework::Object2DBase* Sprite(int id) const {
        return dynamic_cast<QXFramework::Object2DBase*>(scene->GetObject(id).get());
    }
    QXFramework::Position* Place(int id) const {
        return dynamic_cast<QXFramework::Position*>(scene->GetObject(id).get());
    }

    TestSupport::MessageRecorder messages;
    std::shared_ptr<TestSupport::BoardScene> scene;
    CRandom::State before{};
    CRandom::State after{};
    std::size_t spritesBefore = 0;
    int frames = 0;
};

} // namespace StorySceneTesting
