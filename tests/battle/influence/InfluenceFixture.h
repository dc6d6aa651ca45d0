// The influences in the running game: a board scene runs each sequence as the battle behaviour
// would (through its launcher, on the scene's coroutine stack) and waits until it has ended. Two
// players and one monster stand ready: player 0 in slot 0, the opponent (player 1 or the monster,
// fighter 4) in slot 1. Messages are recorded; draws are counted with the generator's counter, and
// the next draws can be chosen by what they are to satisfy.
#pragma once

#include "game/BoardModeFixture.h"

#include "battle/present/ImageObjects.h"

#include "battle/state/DirectionState.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace InfluenceTest {

using Ptr = QXFramework::Behaviour::Ptr;
using Job = std::function<void(Game::GameBehaviour&, const Ptr&)>;
using DrawCheck = std::function<bool(std::uint32_t)>;

inline constexpr int kMonster = 4;
inline constexpr std::uint32_t kDecide = 0x10;

class Fixture : public BoardModeTest {
public:
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Human(5).Computer());
        m_speed = SpeedSetting;
        m_modelSpeed = Battle::ModelSpeedFactor;
        Battle::SetBattleSpeed(Battle::kBattleSpeed);
        // The decide button is pressed on every frame: the messages go on at once.
        Hold({{4, kDecide}});
    }
    void TearDown() override {
        SpeedSetting = m_speed;
        Battle::ModelSpeedFactor = m_modelSpeed;
        Battle::ResetBattleState();
        Battle::Direction = Battle::DirectionState();
        BoardModeTest::TearDown();
    }

    GameWork::PlayerParam& Player(int i) { return GameWork::GetPlayerParam(i); }
    GameWork::EnemyParam& Monster() { return GameWork::World().enemies[0].m_param; }
    GameWork::Param& Fighter(int f) { return f < 4 ? Player(f).p : GameWork::World().enemies[std::size_t(f - 4)].m_param.p; }

    // Fresh records for players 0-2 and the monster, and the battle state with player 0 in slot
    // 0 and opponent in slot 1; the direction's restore code 0; the message log empty.
    void Ready(int opponent) {
        const char* names[] = {"Hero", "Rival", "Ally"};
        for (int i = 0; i < 3; ++i) {
            GameWork::PlayerParam& pp = Player(i);
            pp.p.name = names[i];
            pp.p.hp = 50;
            pp.p.max_hp = 100;
            pp.p.money = 1000;
            pp.p.m_atk = pp.p.m_def = 0;
            pp.p.m_atk_n = 0;
            pp.p.status = TestSupport::FixturePlayer::DefaultStatus();
            pp.p.bt_stat = GameWork::BT_STAT();
            pp.item = {};
            pp.magic = {};
            pp.n_item = pp.n_magic = 0;
            pp.weapon = pp.armor = pp.shield = 0;
            pp.trs = {};
            // A fallen player only falls: the angel and death directions need the battle's camera
            // and models, which this board scene does not have.
            pp.flg = 0x80;
        }
        GameWork::EnemyParam& m = Monster();
        m = GameWork::EnemyParam();
        m.p.name = "Kobold";
        m.p.type = 12;
        m.p.hp = m.p.max_hp = 40;
        m.p.money = 300;
        m.p.status[29] = -1;
        Battle::ResetBattleState();
        Battle::FillBattleSlot(0, 0);
        Battle::FillBattleSlot(1, opponent);
        Battle::Direction = Battle::DirectionState();
        log.messages.clear();
        CountFromHere();
    }

    // Runs the job on the scene and waits until what it started has ended.
    void Run(const Job& job, int budget = 3000) {
        if (!m_scene) {
            m_scene = TestSupport::BoardScene::Make([this](TestSupport::BoardScene& s, const Ptr& self) {
                if (m_running) {
                    m_running = false;
                    m_done = true;
                }
                if (m_job) {
                    Job job = std::exchange(m_job, nullptr);
                    m_running = true;
                    job(s, self);
                }
                return true;
            });
            ASSERT_NE(Enter(m_scene), nullptr);
        }
        m_done = false;
        m_job = job;
        // The floating number rises and fades as the action's per-frame update moves it.
        const auto before = GameHarness::beforeFrame;
        GameHarness::beforeFrame = [this, before] {
            if (before) before();
            Battle::UpdateDamageNumber(m_scene);
        };
        TestSupport::FrameWatchdog().RunUntil([this] { return m_done; }, budget, "the influence to end");
        GameHarness::beforeFrame = before;
    }

    // The next draws satisfy the checks in order (found by trying generator states).
    void NextDraws(const std::vector<DrawCheck>& checks) {
        for (std::int32_t v = 0; v < (1 << 24); ++v) {
            CRandom copy(0);
            copy.SetState({2 * v, 8});
            bool all = true;
            for (const DrawCheck& check : checks)
                if (!check((copy.Step() % 0xFFFFFFFEu) >> 1)) {
                    all = false;
                    break;
                }
            if (!all) continue;
            Random().SetState({2 * v, 8});
            m_counterAtChoice = 8;
            return;
        }
        FAIL() << "no generator state gives these draws";
    }
    // The low byte of the next draw is byte.
    void NextByteIs(std::uint32_t byte) {
        NextDraws({[byte](std::uint32_t r) { return (r & 0xFF) == byte; }});
    }
    // Draws since the last choice (or since Ready).
    int Draws() {
        CRandom::State s{};
        Random().GetState(s);
        return s.counter - m_counterAtChoice;
    }
    void CountFromHere() {
        CRandom::State s{};
        Random().GetState(s);
        m_counterAtChoice = s.counter;
    }

    // Whether the messages shown are the texts of these ids, in order (a message shown from its
    // text rather than its id matches the id whose text it is).
    ::testing::AssertionResult Shown(const std::vector<int>& ids) const {
        std::string shown;
        bool same = log.messages.size() == ids.size();
        for (std::size_t i = 0; i < log.messages.size(); ++i) {
            const Game::ShownMessage& m = log.messages[i];
            shown += (m.textId >= 0 ? std::to_string(m.textId) : "\"" + m.text + "\"") + " ";
            if (same && m.textId != ids[i] && !(m.textId < 0 && m.text == GetText(ids[i]))) same = false;
        }
        if (same) return ::testing::AssertionSuccess();
        std::string wanted;
        for (int id : ids)
            wanted += std::to_string(id) + " ";
        return ::testing::AssertionFailure() << "shown: " << shown << "wanted: " << wanted;
    }
    // The arguments of the i-th message, one string.
    std::string Args(std::size_t i) const {
        std::string s;
        for (const auto& a : log.messages.at(i).args)
            s += (s.empty() ? "" : "|") + a.value;
        return s;
    }

    TestSupport::MessageRecorder log;

private:
    CRandom& Random() { return *CRandom::GetInstance(); }

    std::shared_ptr<TestSupport::BoardScene> m_scene;
    std::int32_t m_speed = 1;
    std::int32_t m_modelSpeed = 0;
    Job m_job;
    bool m_running = false;
    bool m_done = false;
    std::int32_t m_counterAtChoice = 0;
};

} // namespace InfluenceTest
