// The losses in the running game: a board scene runs each loss as the death sequence or the battle
// aftermath would (on the scene's coroutine stack) and waits until it has ended, the decide button
// held so that every message is read at once. Player 0 ("Hero") is the one who loses; the record of
// player 0 and of the villages is kept as it was at each message, so a test sees whether a loss
// changed the game before or after its message. Draws are counted with the generator's counter,
// and the next draws can be chosen by what they are to satisfy.
#pragma once

#include "game/BoardModeFixture.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "gamework/death/Death.h"
#include "support/MessageRecorder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace DeathTest {

using Ptr = QXFramework::Behaviour::Ptr;
using Job = std::function<bool(Game::GameBehaviour&)>;
using DrawCheck = std::function<bool(std::uint32_t)>;

inline constexpr std::uint32_t kDecide = 0x10;

// What player 0 and the villages held when a message was shown.
struct Snapshot {
    int money;
    unsigned weapon, armor, shield, mAtk, mDef;
    unsigned nItem, nMagic;
    std::array<unsigned, 100> trs;
    std::array<unsigned, 54> owners;
};

class Recorder : public TestSupport::MessageRecorder {
public:
    void Shown(const Game::ShownMessage& message) override {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        Snapshot s{p.p.money, p.weapon, p.armor, p.shield, p.p.m_atk, p.p.m_def, p.n_item, p.n_magic, p.trs, {}};
        for (std::size_t v = 0; v < s.owners.size(); ++v)
            s.owners[v] = GameWork::World().villages[v].owner;
        atMessage.push_back(s);
        TestSupport::MessageRecorder::Shown(message);
    }
    std::vector<Snapshot> atMessage;
};

class Fixture : public BoardModeTest {
public:
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Human(5).Computer());
        Hold({{4, kDecide}, {5, kDecide}});
    }

    GameWork::Death& Death() { return GameWork::Death::GetInstance(); }
    GameWork::PlayerParam& Player(int i = 0) { return GameWork::GetPlayerParam(i); }
    GameWork::VILLAGE& Village(int v) { return GameWork::World().villages[v]; }

    // Player 0 holds nothing at all and no village has an owner; the message log is empty.
    void Ready() {
        const char* names[] = {"Hero", "Rival", "Ally"};
        for (int i = 0; i < 3; ++i) {
            GameWork::PlayerParam& pp = Player(i);
            pp.p.name = names[i];
            pp.p.money = 0;
            pp.p.m_atk = pp.p.m_def = 0;
            pp.p.m_atk_n = 0;
            pp.item = {};
            pp.magic = {};
            pp.n_item = pp.n_magic = 0;
            pp.weapon = pp.armor = pp.shield = 0;
            pp.trs = {};
        }
        for (GameWork::VILLAGE& v : GameWork::World().villages)
            v.owner = 4;
        log.messages.clear();
        log.atMessage.clear();
        Death().lossResult = 12345;
        CountFromHere();
    }

    // Runs the job (a loss) on the scene and waits until what it started has ended; the job must
    // have started something.
    void Run(const Job& job, int budget = 3000) {
        if (!m_scene) {
            m_scene = TestSupport::BoardScene::Make([this](TestSupport::BoardScene& s, const Ptr&) {
                if (m_running) {
                    m_running = false;
                    m_done = true;
                }
                if (m_job) {
                    Job next = std::exchange(m_job, nullptr);
                    m_running = true;
                    EXPECT_TRUE(next(s)) << "a loss is waited for";
                }
                return true;
            });
            ASSERT_NE(Enter(m_scene), nullptr);
        }
        m_done = false;
        m_job = job;
        TestSupport::FrameWatchdog().RunUntil([this] { return m_done; }, budget, "the loss to end");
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
    // The next n draws from the generator's present state, drawing nothing.
    std::vector<std::uint32_t> Peek(int n) {
        CRandom::State s{};
        Random().GetState(s);
        CRandom copy(0);
        copy.SetState(s);
        std::vector<std::uint32_t> draws;
        for (int i = 0; i < n; ++i)
            draws.push_back((copy.Step() % 0xFFFFFFFEu) >> 1);
        return draws;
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

    // Whether the messages shown are the texts of these ids, in order.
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
    Recorder log;

private:
    static CRandom& Random() { return *CRandom::GetInstance(); }

    std::shared_ptr<TestSupport::BoardScene> m_scene;
    Job m_job;
    bool m_running = false;
    bool m_done = false;
    std::int32_t m_counterAtChoice = 0;
};

} // namespace DeathTest

// The suite of the death, its roll and its losses.
class DeathSequence : public DeathTest::Fixture {};
