// The boss entrance on the real board: a fixture record with computer players, the main board's
// villages, and the entrance started through its installed maker on a board scene.
#pragma once

#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/BoardModeFixture.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/FinalBoss.h"
#include "game/script/CoMakers.h"
#include "game/story/BossInMakers.h"
#include "game/story/CoBossIn.h"
#include "game/turn/TurnSteps.h"
#include "support/MessageRecorder.h"

#include <functional>
#include <utility>
#include <vector>

class BossInFixture : public BoardModeTest {
protected:
    // Two computer players in health in the story's area, the villages of a new game, TURN event and bs_cnt,
    // and the open villages of that story.
    void UseStory(int story, int event, int bsCnt) {
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Story(story));
        Game::InitVillageTable();
        // Players in health: the boss takes its hit points from them.
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            GameWork::Param& p = GameWork::GetPlayerParam(i).p;
            p.hp = p.max_hp = 60;
        }
        GameWork::TURN& turn = GameWork::World().turn;
        turn.event = event;
        turn.bs_cnt = bsCnt;
        Game::SetAreaVillageRange();
        GameWork::Param& boss = Boss();
        boss.map = 3;
        boss.cx = 13;
        boss.cy = 9;
    }

    // Starts what make makes on a board scene that presses the computers' keys, and plays until it
    // has ended; false (a test failure) when it does not end within the budget.
    bool Play(std::function<Game::Makers::StoryCoPtr()> make, int budget = 4000) {
        auto scene = TestSupport::BoardScene::Steps({
            [](TestSupport::BoardScene& s) {
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                // The board as the turn cycle shows it: the area's map with its sprite layers.
                s.ReadMap(0);
                s.SetMapPosition(66, 60);
            },
            [this](TestSupport::BoardScene& s) {
                listsBefore = s.SpriteAnimeCount();
                bgsBefore = s.GetBGs().size();
            },
            [make](TestSupport::BoardScene& s) { s.StartCo(make()); },
            [this](TestSupport::BoardScene& s) {
                listsAfter = s.SpriteAnimeCount();
                bgsAfter = s.GetBGs().size();
            },
        });
        if (!Enter(scene)) return false;
        return TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, budget,
                                                               "the boss scene");
    }
    // The entrance as the boss check and the battle square start it; the scene is kept for a look
    // at its fields afterwards.
    bool PlayEntrance(int entrance, int budget = 4000) {
        return Play([this, entrance] {
            entranceScene = Game::Makers::bossIn(entrance);
            return entranceScene;
        }, budget);
    }

    std::vector<int> TextsBetween(int first, int last) const {
        std::vector<int> ids;
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId >= first && m.textId <= last) ids.push_back(m.textId);
        return ids;
    }

    // A coroutine that measures the behaviour's sprite and background lists around another.
    class Measured : public QXFramework::Behaviour::Co {
    public:
        Measured(Game::Makers::StoryCoPtr inner, std::vector<std::pair<std::size_t, std::size_t>>& lengths)
            : m_inner(std::move(inner)), m_lengths(lengths) {}
        bool operator()(QXFramework::Behaviour::Ptr self) override {
            if (m_resume == kStart) {
                m_before = {self->SpriteAnimeCount(), self->GetBGs().size()};
                m_resume = 1;
                self->GetCoroutines().Start(m_inner);
                return true;
            }
            m_lengths.push_back(m_before);
            m_lengths.emplace_back(self->SpriteAnimeCount(), self->GetBGs().size());
            m_resume = kFinished;
            return false;
        }

    private:
        Game::Makers::StoryCoPtr m_inner;
        std::vector<std::pair<std::size_t, std::size_t>>& m_lengths;
        std::pair<std::size_t, std::size_t> m_before{};
    };
    // Makes the real arrival animations measured: their lengths go to arrivalLists (before, after)
    // and their kinds to arrivalKinds.
    Game::Maker<Game::Makers::StoryCoPtr(int, int)>::Scope MeasureArrivals() {
        auto real = Game::Makers::bossAnm.Get();
        return Game::Maker<Game::Makers::StoryCoPtr(int, int)>::Scope(
            Game::Makers::bossAnm, [this, real](int village, int kind) -> Game::Makers::StoryCoPtr {
                arrivalKinds.push_back(kind);
                return std::make_shared<Measured>(real(village, kind), arrivalLists);
            });
    }
    // Every pair of arrivalLists is equal.
    bool ArrivalsKeptTheirLists() const {
        for (std::size_t i = 0; i + 1 < arrivalLists.size(); i += 2)
            if (arrivalLists[i] != arrivalLists[i + 1]) return false;
        return true;
    }

    static GameWork::Param& Boss() { return GameWork::World().enemies[Game::kBossRecord].m_param.p; }
    static GameWork::EnemyParam& BossSlot() { return GameWork::World().enemies[Game::kBossRecord].m_param; }

    TestSupport::MessageRecorder messages;
    std::shared_ptr<Game::CoBossIn> entranceScene;
    std::vector<int> arrivalKinds;
    std::vector<std::pair<std::size_t, std::size_t>> arrivalLists;
    std::size_t listsBefore = 0, listsAfter = 0, bgsBefore = 0, bgsAfter = 0;
};
