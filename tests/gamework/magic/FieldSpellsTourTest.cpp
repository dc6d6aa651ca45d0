// A tour of the spells a person casts in a real game: on the generated main board, through the real
// turn cycle, a person at the keyboard (player 0) opens the command menu's Use on each of its turns
// and casts C'mere!, Telekinesis, Assault, Purse Cutter, Samaritan and Beast Tamer at the computer
// (player 1), then uses the Rugged Rock; the computer plays its own turns between. Every use ends
// and reports its result, and two plays of one seed, with the C library's rand() seeded apart, leave
// the same game record at every turn start and the same generator.
#include "game/MilestoneFixture.h"
#include "gamework/UseMenuPerson.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/cursor/CoCursorMove.h"
#include "game/menu/MenuWork.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/turn/MainLoop.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/CoUraminyuu.h"
#include "gamework/magic/Magic.h"
#include "random/CRandom.h"
#include "support/FakeBattle.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FieldSpellsTourTestLocal {

using UseMenuSupport::Person;
using UseMenuSupport::Presses;

using TestSupport::BoardRecord;
using CoPtr = GameWork::UseSteps::CoPtr;

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
constexpr std::uint32_t kNextFighter = Game::CoCursorMove::kNext;
constexpr int kKeyboard = 4;
constexpr int kPerson = 0, kComputer = 1;
// Enemy record 0, the monster Beast Tamer takes, as a fighter number.
constexpr int kTamedMonster = 4;
// Command menu rows.
constexpr int kMoveRow = 0, kUseRow = 2;
constexpr std::int32_t kSeed = 5;
// Frames one turn may take; a turn that runs out has hung.
constexpr int kTurnBudget = 6000;

// Road squares of continent 0 where the two stand as each of the person's turns starts: the
// person's beside the bank, the computer's beside the magic shop.
constexpr unsigned kPersonX = 72, kPersonY = 53;
constexpr unsigned kComputerX = 53, kComputerY = 62;

constexpr int kCmere = 23, kTelekinesis = 24, kAssault = 25, kPurseCutter = 32, kSamaritan = 30,
              kBeastTamer = 29, kRuggedRock = 57;

// One use of a turn: the goods (an item when item is set) and the presses after the use list.
struct Use {
    int goods;
    bool item;
    Presses presses;
};

// The presses of each way a goods picks its target (the target is the computer: the board cursor
// jumps to it from the person's square first).
Presses Everyone() { return {{}, {}, {kDecide}}; }
Presses OnePick() { return {{kNextFighter, kDecide}, {kDecide}, {}}; }
Presses Square() { return {{kNextFighter, kDecide}, {}, {kDecide}}; }
Presses Moved() { return {{kNextFighter, kDecide, kDecide}, {kDecide}, {kDecide}}; }
// The rock drops on the square the cursor starts on (the person's own), after the square cursor's
// "here?" question.
Presses RockSquare() { return {{kDecide}, {}, {kDecide}}; }

// The person's turns, in order: each turn's uses; a turn holds only the goods it uses (a pocket is
// kept sorted, so a turn's two spells are cast in the order of their ids). A person of job 2 may
// cast twice in a turn; a cast that ends in a battle ends the turn.
std::vector<std::vector<Use>> Turns() {
    return {
        {{kCmere, false, Everyone()}},
        {{kTelekinesis, false, Moved()}},
        {{kAssault, false, Square()}, {kPurseCutter, false, OnePick()}},
        {{kSamaritan, false, OnePick()}},
        {{kBeastTamer, false, Square()}},
        {{kRuggedRock, true, RockSquare()}},
    };
}

// One use from the Use menu: in which turn (an index of the run's turn starts), by whom, what (a
// field magic, or the Rugged Rock), and the result it left (-1: it never ended).
struct Used {
    std::size_t turn = 0;
    int player = 0;
    int goods = 0;
    int result = -1;
    bool operator==(const Used&) const = default;
    std::string Describe() const {
        return "goods " + std::to_string(goods) + " of player " + std::to_string(player) + " in turn " +
               std::to_string(turn) + ", result " + std::to_string(result);
    }
};

// Runs a use, then notes the result it left.
class Noted : public QXFramework::Behaviour::Co {
public:
    using List = std::shared_ptr<std::vector<Used>>;
    Noted(CoPtr use, List uses, std::size_t index) : m_use(std::move(use)), m_uses(std::move(uses)), m_index(index) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_use) {
            auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
            const CoPtr use = std::exchange(m_use, nullptr);
            if (game && game->StartCo(use)) return true;
        }
        // A spell leaves the cast's result, the Rugged Rock its own.
        Used& used = (*m_uses)[m_index];
        used.result = used.goods == kRuggedRock ? GameWork::Magic::GetInstance().rockItemResult
                                                : GameWork::UseSteps::MagicEffectResult;
        m_resume = kFinished;
        return false;
    }

private:
    CoPtr m_use;
    List m_uses;
    std::size_t m_index;
};

// Records every field magic the Use menu casts and every Rugged Rock it drops, with their results;
// the installed casts run unchanged.
class UseLog {
public:
    explicit UseLog(const Milestone::RunRecord& run)
        : m_uses(std::make_shared<std::vector<Used>>()),
          m_magic(GameWork::UseSteps::effectMagic,
                  [uses = m_uses, &run, f = GameWork::UseSteps::effectMagic.Get()](int magic) -> CoPtr {
                      return Note(uses, run, magic, f(magic));
                  }),
          m_rock(GameWork::UseSteps::ruggedRock, [uses = m_uses, &run, f = GameWork::UseSteps::ruggedRock.Get()] {
              return Note(uses, run, kRuggedRock, f());
          }) {}
    const std::vector<Used>& Uses() const { return *m_uses; }

private:
    static CoPtr Note(const Noted::List& uses, const Milestone::RunRecord& run, int goods, CoPtr use) {
        uses->push_back({run.turns.empty() ? 0 : run.turns.size() - 1, GameWork::World().currentPlayer, goods});
        return Game::GameBehaviour::MakeCo<Noted>(std::move(use), uses, uses->size() - 1);
    }
    Noted::List m_uses;
    Game::Maker<CoPtr(int)>::Scope m_magic;
    Game::Maker<CoPtr()>::Scope m_rock;
};

// Battles among the computer and the board's monsters are the real ones; a battle of the person,
// or of the monster set down for Beast Tamer, ends at once as the fake battle ends it (this tour
// drives the person's spells, not its fights).
class PersonSkipsBattles {
public:
    PersonSkipsBattles()
        : m_scope(Battle::Makers::battle, [f = Battle::Makers::battle.Get()](int count, const Battle::FighterList& list) {
              for (int i = 0; i < count && i < Battle::kMaxBattleFighters; ++i)
                  if (list[std::size_t(i)] == kPerson || list[std::size_t(i)] == kTamedMonster)
                      return std::shared_ptr<QXFramework::Behaviour::Co>(
                          Game::GameBehaviour::MakeCo<TestSupport::FakeBattle>(count, list));
              return f(count, list);
          }) {}

private:
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>::Scope m_scope;
};

struct Tour {
    Milestone::RunRecord record;
    std::vector<Used> uses;
    std::vector<std::vector<int>> heldAfter; // the person's goods left as each of its turns ends
    std::vector<bool> pressedAll;            // and whether every planned press was taken
    int itemRocks = 0;                       // rock entries 0-3 of the item on the main map at the end
};

class FieldSpellsTour : public BoardModeTest {
protected:
    // Plays the person's turns of Turns() with the computer's between them, in the game of seed
    // kSeed with rand() seeded with cSeed, until the computer's turn after the person's last starts.
    bool Play(unsigned cSeed, Tour& tour) {
        TurnTest::AutoSlotScope autoSlot;
        BoardRecord board;
        board.Human(kKeyboard, 2).Computer(1).Story(1).Calendar(1, 0).VillainWaits().Seed(kSeed);
        UseRecord(board);
        if (!TestSupport::WaitForLoader()) return false;
        Game::InitVillageTable();
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_moveSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        GameWork::PevInstance().m_PlayWeek = 0;
        GameWork::PlayerParam& computer = GameWork::GetPlayerParam(kComputer);
        computer.item = {};
        computer.item[0] = 1;
        computer.item[1] = 5;
        computer.n_item = 2;

        const std::vector<std::vector<Use>> turns = Turns();
        std::size_t personTurns = 0;
        Person person;
        // Every roll is 0: the pieces stay where the person's turns put them.
        TurnTest::RollsZeroScope rollsZero;
        PersonSkipsBattles battles;
        Milestone::TurnStarts starts(tour.record);
        UseLog log(tour.record);
        // As each of the person's turns starts: the two on their squares, whole, and the person
        // holding what the turn uses; as the computer's starts, what the person's turn left.
        Game::Maker<Game::Makers::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope arrange(
            Game::Makers::initTurn, [&, f = Game::Makers::initTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                GameWork::PlayerParam& me = GameWork::GetPlayerParam(kPerson);
                if (GameWork::World().currentPlayer == kComputer && personTurns > 0) {
                    tour.pressedAll.push_back(person.plan.cursor.empty() && person.plan.list.empty() &&
                                              person.plan.answers.empty());
                    std::vector<int> held;
                    for (unsigned i = 0; i < me.n_magic; ++i)
                        held.push_back(int(me.magic[i]));
                    for (unsigned i = 0; i < me.n_item; ++i)
                        held.push_back(int(me.item[i]));
                    tour.heldAfter.push_back(held);
                }
                if (GameWork::World().currentPlayer != kPerson || personTurns >= turns.size()) return f(a, b);
                const std::vector<Use>& uses = turns[personTurns++];
                GameWork::PlayerParam& other = GameWork::GetPlayerParam(kComputer);
                me.p.cx = kPersonX;
                me.p.cy = kPersonY;
                other.p.cx = kComputerX;
                other.p.cy = kComputerY;
                for (GameWork::PlayerParam* p : {&me, &other}) {
                    p->p.map = 0;
                    p->p.hp = std::max(p->p.max_hp, 1);
                    p->battle = 0;
                }
                me.magic = {};
                me.n_magic = 0;
                me.item = {};
                me.n_item = 0;
                for (const Use& use : uses) {
                    if (use.item)
                        me.item[me.n_item++] = unsigned(use.goods);
                    else
                        me.magic[me.n_magic++] = unsigned(use.goods);
                    // Beast Tamer's monster stands on the computer's square.
                    if (use.goods == kBeastTamer) {
                        GameWork::Param& monster = GameWork::World().enemies[0].m_param.p;
                        monster.cx = kComputerX;
                        monster.cy = kComputerY;
                        monster.map = 0;
                        monster.hp = std::max(monster.hp, 10);
                        monster.status[0] = 0;
                    }
                }
                std::vector<Presses> plans;
                for (const Use& use : uses)
                    plans.push_back(use.presses);
                person.Plan(plans);
                return f(a, b);
            });
        GameHarness::beforeFrame = [&person] { person.Frame(); };
        TestSupport::MessageRecorder messages;
        std::srand(cSeed);
        if (TurnTest::EnterTurnCycle(1) == nullptr) return false;
        // The person's turns and the computer's after each: the turn starts 0 .. 2 × turns - 1.
        const std::size_t last = 2 * turns.size() - 1;
        while (tour.record.turns.size() <= last) {
            const std::size_t k = tour.record.turns.size();
            const std::string what = "turn " + std::to_string(k) + ", " + Milestone::DescribeTurn(tour.record.turns, k);
            if (!TurnTest::Play([&] { return tour.record.turns.size() > k; }, kTurnBudget, what, &messages)) {
                GameHarness::beforeFrame = nullptr;
                return false;
            }
        }
        GameHarness::beforeFrame = nullptr;
        tour.uses = log.Uses();
        for (int r = 0; r < GameWork::CoUraminyuu::kRockEntries; ++r) {
            const GameWork::ROCK& rock = GameWork::World().rocks[std::size_t(r)];
            if ((rock.cx != 0 || rock.cy != 0) && rock.map == 0 && (rock.turn & 0x8000u) != 0) ++tour.itemRocks;
        }
        CRandom::GetInstance()->GetState(tour.record.random);
        return true;
    }
};

TEST_F(FieldSpellsTour, APersonCastsTheSpellsOfTheTourFromUseAndTwoPlaysOfASeedAgree) {
    Tour first;
    ASSERT_TRUE(Play(1, first));
    Milestone::PrintFingerprint("tour", first.record, std::to_string(first.uses.size()) + " uses");
    for (const Used& use : first.uses)
        std::printf("[ game     ] %s\n", use.Describe().c_str());

    // The person's uses in order, each in its own turn's start, each ended with its result.
    std::vector<int> used, expected;
    for (const auto& turn : Turns())
        for (const Use& use : turn)
            expected.push_back(use.goods);
    for (const Used& use : first.uses) {
        SCOPED_TRACE(use.Describe());
        EXPECT_NE(use.result, -1) << "the use never ended";
        if (use.player != kPerson) continue;
        used.push_back(use.goods);
        ASSERT_LT(use.turn, first.record.turns.size());
        EXPECT_EQ(first.record.turns[use.turn].player, kPerson);
        if (use.goods != kRuggedRock) {
            EXPECT_TRUE(use.result == 1 || use.result == 3) << "the spell was cast";
        } else {
            EXPECT_EQ(use.result, 1) << "the rock was dropped";
        }
    }
    EXPECT_EQ(used, expected);
    // Every goods used is used up (the Rugged Rock with it) and every planned press was taken.
    const std::size_t personTurns = Turns().size();
    ASSERT_EQ(first.heldAfter.size(), personTurns);
    ASSERT_EQ(first.pressedAll.size(), personTurns);
    for (std::size_t t = 0; t < personTurns; ++t) {
        EXPECT_TRUE(first.heldAfter[t].empty()) << "turn " << t << " of the person";
        EXPECT_TRUE(first.pressedAll[t]) << "turn " << t << " of the person";
    }
    // The item's rock stands on the main map in one of the entries 0-3, marked as the item's.
    EXPECT_EQ(first.itemRocks, 1);

    Tour second;
    LeaveBoard();
    ASSERT_TRUE(Play(4242, second));
    EXPECT_EQ(Milestone::FirstDivergence(first.record, second.record), "");
    EXPECT_TRUE(first.uses == second.uses) << first.uses.size() << " uses against " << second.uses.size();
    EXPECT_EQ(first.record.random.state, second.record.random.state);
    EXPECT_EQ(first.record.random.counter, second.record.random.counter);
}

} // namespace FieldSpellsTourTestLocal
