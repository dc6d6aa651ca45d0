// The parts of the god's reward on the running board: the god's and goddess's scene files served
// with the roulette cursor (sequence 14), an Event_12 whose script is a list of steps that start
// its real parts (the roulettes, the goddess), each step running once what the one before started
// has ended, and a fixture that adds the event to the board's Main as the event manager does and
// runs frames until the script has ended.
#pragma once

#include "event/god/GodSceneFixture.h"
#include "event/reward/Event_12.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "game/BoardModeFixture.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/script/Maker.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OffersTest {

// Serves the scenes' files by name (an "H_" variant too): the god's sheet with the cursor's
// sequence 14, the goddess's sheet and both backgrounds.
class RewardFiles {
public:
    RewardFiles()
        : m_scope(Event::readGodFile, [this](const std::string& path) {
              std::string name = path.substr(path.rfind('/') + 1);
              if (name.rfind("H_", 0) == 0) name = name.substr(2);
              const auto it = m_files.find(name);
              if (it == m_files.end()) return QX2D::ResourceBytes{};
              return QX2D::ResourceBytes{nullptr, it->second.data(), it->second.size()};
          }) {
        GodTest::SheetPlan god = GodTest::GodSheet();
        god.frames[14] = {{0}, {1}};
        m_files = {{"EVGOD_00.spranm", GodTest::WriteSheet(god)},
                   {"EVGOD_00.mpd", GodTest::WriteBackground()},
                   {"EVGODES_00.spranm", GodTest::WriteSheet(GodTest::GoddessSheet(true))},
                   {"EVGODES_00.mpd", GodTest::WriteBackground()}};
    }

private:
    std::map<std::string, GodTest::Bytes> m_files;
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope m_scope;
};

// Event 6 whose script runs its steps one a pass, each once the stack has emptied again.
class ScriptedReward : public Event::Event_12 {
public:
    using Step = std::function<void(ScriptedReward&, const QXFramework::Behaviour::Ptr&)>;

    static std::shared_ptr<ScriptedReward> Make(std::vector<Step> steps) {
        return QXFramework::Behaviour::Create<ScriptedReward>(std::move(steps));
    }

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        ++passes;
        if (m_next < m_steps.size()) {
            stepPass.push_back(passes);
            m_steps[m_next++](*this, self);
            return true;
        }
        m_resume = kFinished;
        return false;
    }

    using Event_G1::GodIN;

    int passes = 0;
    // The pass in which each step ran.
    std::vector<int> stepPass;

protected:
    explicit ScriptedReward(std::vector<Step> steps) : Event_12(6), m_steps(std::move(steps)) {}

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
};

// The messages type at the fast speed (an option of the fixture's game state).
inline void FastMessages() {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
}

// The first step of a script: the current player's records as the event's body sets them, and the
// god on the screen.
inline ScriptedReward::Step GodOnScreen() {
    return [](ScriptedReward& e, const QXFramework::Behaviour::Ptr&) {
        GameWork::PlayerParam& current = GameWork::GetPlayerParam(GameWork::World().currentPlayer);
        e.playerParam = &current;
        e.fighterParam = &current.p;
        Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
        FastMessages();
        e.GodIN(1, 1);
    };
}

class OffersFixture : public BoardModeTest {
protected:
    OffersFixture() : m_auto(Game::AutoInputFlag) {}
    ~OffersFixture() override { Game::AutoInputFlag = m_auto; }

    // Adds the event to the board's Main as the manager does, starts it and runs frames until its
    // script has ended; then takes it out of Main again. What runs before each frame
    // (GameHarness::beforeFrame) is the test's.
    bool Run(const std::shared_ptr<ScriptedReward>& event, int budget = 3000) {
        auto scene = TestSupport::BoardScene::Idle();
        if (!Enter(scene)) return false;
        QXFramework::Main& main = Game::GameMain::Current()->GetMain();
        main.AddBehaviour(event);
        event->HoldInputFlag();
        event->Start();
        const bool ended = TestSupport::FrameWatchdog().RunUntil(
            [&] {
                return event->GetResumePoint() == QXFramework::Behaviour::Co::kFinished ||
                       !Game::GameMain::Current();
            },
            budget, "the reward");
        // A lost connection may have taken the board away meanwhile.
        if (Game::GameMain* game = Game::GameMain::Current(); game && &game->GetMain() == &main) {
            main.RemoveBehaviour(event);
            GameHarness::Frame();
        }
        return ended;
    }

    RewardFiles files;

private:
    std::int32_t m_auto;
};

} // namespace OffersTest
