// Charging the area's boss on the board: the real square dispatch, made through the turn cycle's
// maker, runs for the acting player standing on a fixture square together with the boss, and its
// battle entry plays the charge scene (the game's own maker) before the fight. The battle, the board
// events and the hell scene are recorded and end at once; the messages shown are recorded by text id.
#pragma once

#include "game/BoardModeFixture.h"
#include "game/message/MessageWords.h"

#include "battle/flow/BattleScene.h"
#include "foundation/core/Service.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoMakers.h"
#include "game/script/MessageLog.h"
#include "game/square/DispatchMakers.h"
#include "game/square/DispatchWords.h"
#include "game/story/CoHellAnm.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/story/CoBossEvCharge.h"
#include "game/turn/TurnSteps.h"
#include "gamework/item/CoLoadEffectSets.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BossChargeTesting {

using TestSupport::BoardScene;
using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;
template <class F> using Scope = typename Game::Maker<F>::Scope;

inline constexpr int kColumn = 42, kRow = 63;
inline constexpr int kBattleSquare = 10;

inline CoPtr Ends() {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

inline CRandom::State RandomState() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state;
}

// The draw value CRandom::Rand gives from a state.
inline std::uint32_t DrawFrom(const CRandom::State& state) {
    CRandom copy(0);
    copy.SetState(state);
    return (copy.Step() % 0xFFFFFFFEu) >> 1;
}

inline GameWork::PlayerParam& Player(int p = 0) {
    return GameWork::GetPlayerParam(p);
}
inline GameWork::Param& Boss() {
    return GameWork::GetEnemy(Game::kBossFighter - 4).p;
}

// The hell scene, made with its cause, ending in its first step (it has tests of its own).
struct HellEndsAtOnce : Game::CoHellAnm {
    using Game::CoHellAnm::CoHellAnm;
    bool operator()(QXFramework::Behaviour::Ptr) override {
        m_resume = kFinished;
        return false;
    }
};

// What a dispatch started and showed: "charge", "battle a,b", "event n", "hell n", "msg id".
class ChargeLog : public Game::IMessageLog {
public:
    ChargeLog()
        : m_messages(*this), m_charge(Game::Makers::bossEvCharge,
                                      [this, f = Game::Makers::bossEvCharge.Get()] {
                                          entries.push_back("charge");
                                          if (forceState) CRandom::GetInstance()->SetState(*forceState);
                                          forceState.reset();
                                          atCharge = RandomState();
                                          // A stale list: the hand-over must collect the targets at the
                                          // square again.
                                          Game::TargetList.fighters = {Game::kBossFighter, 7, -1, -1, -1};
                                          Game::TargetList.count = 2;
                                          return f();
                                      }),
          m_battle(Battle::Makers::battle,
                   [this](int count, const Battle::FighterList& list) {
                       std::string s = "battle ";
                       for (int i = 0; i < std::min(count, 5); ++i)
                           s += (i ? "," : "") + std::to_string(list[std::size_t(i)]);
                       entries.push_back(s);
                       bossPostAtBattle = Boss().status[0];
                       // The recorded battle beats no one, whatever a battle before it left, unless
                       // the case has it beat the boss.
                       Battle::BossDefeatFlag = beatBoss ? 1 : 0;
                       return Ends();
                   }),
          m_event(Game::Makers::boardEvent,
                  [this](int n) {
                      entries.push_back("event " + std::to_string(n));
                      return Ends();
                  }),
          m_hell(Game::Makers::hellAnm, [this](int n) {
              entries.push_back("hell " + std::to_string(n));
              atHell = RandomState();
              return std::shared_ptr<Game::CoHellAnm>(Game::GameBehaviour::MakeCo<HellEndsAtOnce>(n));
          }) {}

    // The boss's portrait opens with a message of its own (no text id); only texts are recorded.
    void Shown(const Game::ShownMessage& message) override {
        if (message.textId < 0) return;
        entries.push_back("msg " + std::to_string(message.textId));
        shown.push_back(message);
    }

    std::vector<std::string> entries;
    // The messages with a text id, as shown.
    std::vector<Game::ShownMessage> shown;
    CRandom::State atCharge{};
    CRandom::State atHell{};
    int bossPostAtBattle = -1;
    // Whether the recorded battle beats the boss.
    bool beatBoss = false;
    // The generator's state at the start of the next charge, when set.
    std::optional<CRandom::State> forceState;

private:
    Utility::Service<Game::IMessageLog>::Scope m_messages;
    Scope<CoPtr()> m_charge;
    Scope<CoPtr(int, const Battle::FighterList&)> m_battle;
    Scope<CoPtr(int)> m_event;
    Scope<std::shared_ptr<Game::CoHellAnm>(int)> m_hell;
};

// One charge: story and event, what is set up after the player and the boss are placed, what the
// dispatch started and showed (in order), TURN `event` afterwards, and a check of the rest.
struct Charge {
    int story;
    int event;
    std::function<void()> setUp;
    std::vector<std::string> started;
    int eventAfter;
    std::function<void(BoardScene&)> check = {};
    // Run on the board just before the dispatch starts.
    std::function<void(BoardScene&)> before = {};
};

class BossChargeFixture : public BoardModeTest {
protected:
    void TearDown() override {
        BoardModeTest::TearDown();
        Game::TargetList = Game::TargetRecord{};
        Game::AreaFirstVillage = m_areaFirstVillage;
        // The offer's question presets the computer's "no"; a test that ends before a computer
        // answers leaves it for the next game.
        Game::CpuAnswerNo = 0;
    }

    // The acting player 0 and the boss on the fixture square of the shown main board, with a
    // battle square under them.
    static void Place(BoardScene& s, int story, int event) {
        GameWork::TURN& turn = GameWork::World().turn;
        turn.story = story;
        turn.event = event;
        GameWork::PlayerParam& p = Player();
        p.p.map = 0;
        p.ct = 0;
        p.p.cx = kColumn;
        p.p.cy = kRow;
        p.p.hp = p.p.max_hp = 100;
        p.p.status[0] = 0;
        p.battle = 0;
        p.flg = 0;
        p.union_p = -1;
        // The board's per-frame update is hook 1, as the turn cycle installs it while a turn plays
        // (the battle entry clears it): it brings the computer players' queued presses.
        s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
        GameWork::Param& b = Boss();
        b.map = 0;
        b.cx = kColumn;
        b.cy = kRow;
        b.hp = 100;
        b.type = 150;
        b.status[0] = 1;
        GameWork::GetEnemy(Game::kBossFighter - 4).rank = 3;
        GameWork::World().currentPlayer = 0;
        s.SetMapPosition(kColumn, kRow);
        Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, static_cast<std::uint16_t>(kBattleSquare));
        Game::UpdateCpuInputFlag(0);
        Game::SelectActingPad();
    }

    // Enters the board and runs each charge through the square dispatch, checking each afterwards.
    // Every player is a computer: nothing is pressed.
    void Run(const std::vector<Charge>& charges) {
        std::vector<BoardScene::Step> steps{[](BoardScene& s) { s.ReadMap(0); }};
        for (std::size_t i = 0; i < charges.size(); ++i) {
            steps.push_back([this, &charges, i](BoardScene& s) {
                const Charge& c = charges[i];
                Place(s, c.story, c.event);
                if (c.setUp) c.setUp();
                log.entries.clear();
                log.shown.clear();
                log.bossPostAtBattle = -1;
                if (c.before) c.before(s);
                spritesBefore = s.SpriteAnimeCount();
                s.StartCo(Game::Makers::disMasu(&Player().p, &Player()));
            });
            steps.push_back([this, &charges, i](BoardScene& s) {
                const Charge& c = charges[i];
                const std::string label =
                    "story " + std::to_string(c.story) + " event " + std::to_string(c.event);
                // "..." at the end: only the entries before it are checked.
                std::vector<std::string> seen = log.entries;
                if (!c.started.empty() && c.started.back() == "..." && seen.size() >= c.started.size() - 1)
                    seen.resize(c.started.size() - 1), seen.push_back("...");
                EXPECT_EQ(seen, c.started) << label;
                EXPECT_EQ(GameWork::World().turn.event, c.eventAfter) << label;
                if (c.check) c.check(s);
            });
        }
        auto scene = BoardScene::Steps(std::move(steps));
        ASSERT_NE(Enter(scene), nullptr);
        // Each charge, with the battle entry around it, ends within its bound, or the test fails.
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); },
                                                          2000 * int(charges.size() + 1), "the charges"));
    }

    // The boss was released from its post before the battle, which the targets collected again at
    // the square ("battle 0,58", not the stale list) shows.
    void BossStaysAndIsReleased() const {
        EXPECT_EQ(Boss().hp, 100);
        EXPECT_EQ(log.bossPostAtBattle, 0) << "the boss is released from its post";
    }

    ChargeLog log;
    std::size_t spritesBefore = 0;

private:
    std::int32_t m_areaFirstVillage = Game::AreaFirstVillage;
};

inline const std::string kFought = "battle 0,58";
inline const std::string kStale = "battle 0,58,7";

// A generator state whose next Rand value has the given parity.
inline CRandom::State StateWithParity(std::uint32_t parity) {
    for (std::int32_t seed = 1;; ++seed)
        if (DrawFrom({1, seed}) % 2 == parity) return {1, seed};
}

} // namespace BossChargeTesting
