// The checks the turn cycle runs before a turn, on the running board with fixture records: the
// monsters' timed states, the devil's closings, the end of a weekly state, the rocks that crumble,
// and the cursor-square check the board cursor asks.
#include "game/BoardModeFixture.h"

#include "battle/load/LoaderHold.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/ScriptHost.h"
#include "game/checks/CoCheckRock.h"
#include "game/checks/CoDevilDeath.h"
#include "game/cursor/CursorSteps.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoMakers.h"
#include "game/script/PieceSceneSteps.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/turn/TurnSteps.h"
#include "gamework/devil/Devil.h"
#include "gamework/devil/DevilSteps.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/rules/Goods.h"
#include "kernel/thread/CThread.h"
#include "support/MessageRecorder.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BoardTurnChecksTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// The fade target while the view is faded out. Views compares against it to tell whether a move of
// the view happened in the dark.
constexpr std::uint32_t kBlack = 0xFF000000u;

// Fixture for the checks that run as coroutines on the board scene. A test sets up world records,
// starts a check with Run and then compares the records, the recorded messages and the squares
// viewed. Two globals are saved at construction and put back at destruction, so a value set by one
// test does not reach the next.
class BoardTurnChecks : public BoardModeTest {
protected:
    BoardTurnChecks() : m_map(Game::LoadedMapId), m_damage(Game::DamageValue) {}
    ~BoardTurnChecks() override {
        Game::LoadedMapId = m_map;
        Game::DamageValue = m_damage;
    }

    // Two players, Ann at the keyboard and a computer player, on the main board, with the board's
    // own sprite sets; no monster stands on the board.
    std::shared_ptr<BoardScene> EnterScene(int currentPlayer = 0) {
        // The record goes in before names and hit points are written, since those writes go
        // straight into it, and before the board is entered.
        UseRecord(BoardRecord().Human(4).Computer().CurrentPlayer(currentPlayer));
        GameWork::GetPlayerParam(0).p.name = "Ann";
        GameWork::GetPlayerParam(1).p.name = "Cpu";
        // Zero hit points count as fallen, so the checks pass these slots over until a test fills
        // one through Monster.
        for (GameWork::Enemy& enemy : GameWork::World().enemies)
            enemy.m_param.p.hp = 0;
        auto scene = BoardScene::Idle();
        EXPECT_NE(Enter(scene), nullptr);
        const auto& sets = Game::GetFieldResources().roadSprites;
        scene->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        scene->ReadMap(0);
        // Ann reads every message.
        Hold({{4, 0x10}});
        return scene;
    }
    // Starts a check on the scene and runs the board until it has ended.
    void Run(BoardScene& scene, const CoPtr& check, const std::string& what, int budget = 3000) {
        // The depth is taken before the check is pushed, so the run ends when the check and
        // whatever it started are gone. With only the scene on the stack the depth is 1, and the
        // wait lasts while the stack holds 2 or more.
        const std::size_t depth = scene.GetCoroutines().Size();
        scene.StartCo(check);
        TestSupport::FrameWatchdog(&log).RunUntil([&] { return scene.GetCoroutines().Size() <= depth; },
                                                  budget, what);
    }
    // The messages shown: their text ids with their first argument.
    std::vector<std::pair<int, std::string>> Shown() const {
        // Only the first argument is kept, and a message without arguments gets an empty string.
        // Later arguments, such as an amount of damage, have to be read from log.messages.
        std::vector<std::pair<int, std::string>> out;
        for (const auto& m : log.messages)
            out.emplace_back(m.textId, m.args.empty() ? std::string() : m.args[0].value);
        return out;
    }
    static GameWork::Param& EnemyRecord(int k) { return GameWork::GetEnemy(k).p; }
    // Fills an enemy slot and returns a reference into the world's record, so a test sees what a
    // check did without fetching it again. The status slots are left as they are; callers set them
    // afterwards.
    static GameWork::Param& Monster(int k, const char* name, int hp, int x, int y) {
        GameWork::Param& p = EnemyRecord(k);
        p.name = name;
        p.hp = p.max_hp = hp;
        // The fixed level makes the poison damage predictable: three times 10 is 30.
        p.lv = 10;
        p.map = 0;
        p.cx = unsigned(x);
        p.cy = unsigned(y);
        return p;
    }

    TestSupport::MessageRecorder log;

private:
    std::int32_t m_map;
    std::int32_t m_damage;
};

// Records the squares the board view is brought to, with the fade state found there.
struct Views {
    // The maker in place is fetched into f while the lambda is built, before the scope installs
    // the replacement, so the wrapper forwards to the former maker and not to itself. Both vectors
    // are held by reference and must outlive this object.
    explicit Views(std::vector<std::pair<int, int>>& squares, std::vector<bool>& darkBefore)
        : scope(Game::Makers::setMapPosition, [&squares, &darkBefore, f = Game::Makers::setMapPosition.Get()](
                                                  Game::GameBehaviour& b, int x, int y) {
              squares.emplace_back(x, y);
              // Read before the call is forwarded, so that the entry tells the fade state in which
              // the view was moved, not one the move itself may bring about.
              darkBefore.push_back(QXFramework::GetScriptHost().GetFadeTarget() == kBlack);
              f(b, x, y);
          }) {}
    Game::Maker<void(Game::GameBehaviour&, int, int)>::Scope scope;
};

TEST_F(BoardTurnChecks, MonstersStatesRunOutInSlotOrderWithOneViewPerMonster) {
    auto scene = EnterScene(0);
    GameWork::Param& slime = Monster(0, "Slime", 100, 40, 40);
    // Each of these five slots yields one message: slot 8 is the poison, which stays, and the
    // other four stand at their last count and end in this run.
    for (int slot : {8, 11, 22, 21, 1})
        slime.status[std::size_t(slot)] = 1;
    // Goes from 2 to 1 without a message in the first run, then ends with message 2383 in the
    // second.
    slime.status[12] = 2;
    GameWork::Param& bug = Monster(1, "Bug", 20, 41, 40);
    // The poison's 30 points exceed this monster's 20, which puts the floor of 1 HP to the test.
    bug.status[8] = 1;
    GameWork::Param& bat = Monster(2, "Bat", 0, 42, 40);
    bat.status[8] = bat.status[11] = 1;
    // Slot 0 marks the monster as dead even though it has 30 hit points, so its slot 11 must not
    // count down.
    GameWork::Param& imp = Monster(3, "Imp", 30, 43, 40);
    imp.status[0] = imp.status[11] = 1;
    GameWork::Param& rat = Monster(4, "Rat", 50, 44, 40);
    // Slot 13 ends and gives the one message; slot 15 falls from 3 to 2 in silence.
    rat.status[13] = 1;
    rat.status[15] = 3;
    // Any value other than 0 would do: it lets the test see that the check sets the state back to
    // 0.
    Game::InputState = 5;
    std::vector<std::pair<int, int>> squares;
    std::vector<bool> darkBefore;
    // The battle marks are refreshed for nobody with each view (and are left out here: they would
    // clear the records of fallen monsters themselves).
    std::vector<int> marks;
    Game::Maker<void(Game::GameBehaviour&, int)>::Scope marked(
        Game::Makers::updateBattleMarks,
        [&marks](Game::GameBehaviour&, int player) { marks.push_back(player); });
    {
        Views views(squares, darkBefore);
        Run(*scene, Game::Makers::checkEnStatus(), "the monsters' states");
    }
    EXPECT_EQ(marks, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, std::string>>{{2496, "Slime"},
                                                                 {2381, "Slime"},
                                                                 {2379, "Slime"},
                                                                 {2545, "Slime"},
                                                                 {2528, "Slime"},
                                                                 {2496, "Bug"},
                                                                 {2387, "Rat"}}));
    ASSERT_FALSE(log.messages.empty());
    ASSERT_EQ(log.messages[0].args.size(), 2u);
    EXPECT_EQ(log.messages[0].args[1].value, "30") << "three times the level";
    // One view per monster with something to tell, each after the previous one has faded out.
    EXPECT_EQ(squares, (std::vector<std::pair<int, int>>{{40, 40}, {41, 40}, {44, 40}}));
    // Nothing has faded out before the first view; the other two find the black left by the
    // monster before them.
    EXPECT_EQ(darkBefore, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(QXFramework::GetScriptHost().GetFadeTarget(), kBlack) << "the last view fades out too";
    EXPECT_EQ(slime.hp, 1) << "the Magical Medicine leaves 1 HP";
    EXPECT_EQ(bug.hp, 1) << "poison never kills";
    EXPECT_EQ(std::vector<int>({slime.status[12], slime.status[1], slime.status[8], rat.status[15]}),
              std::vector<int>({1, 0, 1, 2}))
        << "counting down; poison has no count";
    EXPECT_EQ(std::vector<int>({bat.status[8], bat.status[11], imp.status[11], imp.hp}),
              std::vector<int>({1, 1, 1, 30}))
        << "the fallen and the dead are left alone";
    EXPECT_EQ(Game::InputState, 0);

    // On another player's turn poison does nothing.
    log.messages.clear();
    GameWork::World().currentPlayer = 1;
    // Poison had brought the monster down to 1, where another dose would not show, so the hit
    // points are raised again before the second run.
    bug.hp = 20;
    Run(*scene, Game::Makers::checkEnStatus(), "the monsters' states on player 1's turn");
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, std::string>>{{2383, "Slime"}}));
    EXPECT_EQ(bug.hp, 20);
}

// The events that reopen the boxes and the shops are replaced by makers that note their name and
// return a short coroutine, so the test sees which event is started and in what order, without
// playing the scenes.
TEST_F(BoardTurnChecks, TheDevilsClosingsCountDownAndTheBoxesReopenFirst) {
    auto scene = EnterScene();
    std::vector<std::string> events;
    using Maker = Game::Maker<CoPtr()>;
    Maker::Scope box(GameWork::DevilSteps::eventBox, [&events] {
        events.push_back("box");
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    });
    Maker::Scope shop(GameWork::DevilSteps::eventShop, [&events] {
        events.push_back("shop");
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    });
    GameWork::TURN& turn = GameWork::World().turn;
    turn.box = 1;
    turn.shop = 1;
    Run(*scene, Game::Makers::checkEvDevil(), "both closings end");
    EXPECT_EQ(events, (std::vector<std::string>{"box", "shop"}));
    EXPECT_EQ(std::make_pair(turn.box, turn.shop), std::make_pair(0, 0));
    // 13 turns of closed shops end in the 13th check; an open board stays open.
    events.clear();
    turn.shop = 13;
    std::vector<int> endedAt;
    // The count falls by one per check: 12 checks take 13 down to 1 and the 13th reaches 0 and
    // reopens the shops. The 14th shows that a count already at 0 starts nothing.
    for (int check = 1; check <= 14; ++check) {
        Run(*scene, Game::Makers::checkEvDevil(), "check " + std::to_string(check));
        if (!events.empty()) endedAt.push_back(check);
        events.clear();
    }
    EXPECT_EQ(endedAt, (std::vector<int>{13}));
    EXPECT_EQ(turn.box, 0);
}

TEST_F(BoardTurnChecks, AWeeklyStateEndsWithItsMessageAfterTheDevilsDeaths) {
    // Pairs of weekly state and the text id announcing its end, 0 where nothing is announced.
    // States without a text, even one as far out as 100, must still be reset to 0.
    const std::vector<std::pair<int, int>> kinds{{0, 0},    {1, 2542}, {2, 2533}, {3, 2567}, {4, 2370},
                                                 {5, 2348}, {6, 2555}, {7, 2555}, {8, 0},    {100, 0}};
    for (const auto& [kind, text] : kinds) {
        auto scene = EnterScene();
        // Player 1 is the devil and dead: due for the devil's death.
        GameWork::GetPlayerParam(1).flg |= 0x4;
        GameWork::GetPlayerParam(1).p.status[0] = 1;
        GameWork::World().turn.w_event = kind;
        // These two counts lie in low and high enemy slots, so the waking under state 3 is seen to
        // reach across the list. In the other states both must keep their values, as this check
        // does not count them down.
        Monster(7, "Mole", 10, 50, 50).status[1] = 4;
        Monster(58, "Boss", 10, 51, 50).status[1] = 9;
        std::vector<std::string> order;
        Game::Maker<std::shared_ptr<Game::CoDevilDeath>(int)>::Scope death(
            Game::Makers::devilDeath, [&order, f = Game::Makers::devilDeath.Get()](int player) {
                order.push_back("death " + std::to_string(player));
                return f(player);
            });
        std::vector<std::pair<int, int>> squares;
        std::vector<bool> darkBefore;
        {
            Views views(squares, darkBefore);
            log.messages.clear();
            Run(*scene, Game::Makers::checkWeekEvent(), "weekly state " + std::to_string(kind));
        }
        EXPECT_EQ(order, (std::vector<std::string>{"death 1"})) << kind;
        // Only messages with the expected id are gathered, because the devil's death may add
        // others of its own. Exactly one must be found, or none for a state without a text.
        std::vector<int> shownIds;
        for (const auto& m : log.messages)
            if (m.textId == text) shownIds.push_back(m.textId);
        EXPECT_EQ(shownIds, (text ? std::vector<int>(1, text) : std::vector<int>())) << kind;
        if (text) {
            EXPECT_EQ(log.messages.back().textId, text) << kind << ": the state's end comes last";
        }
        const std::vector<std::pair<int, int>> castle{{66, 60}};
        EXPECT_EQ(squares, (text ? castle : std::vector<std::pair<int, int>>())) << kind;
        EXPECT_EQ(GameWork::World().turn.w_event, 0) << kind;
        const bool woken = kind == 3;
        EXPECT_EQ(EnemyRecord(7).status[1], woken ? 0 : 4) << kind;
        EXPECT_EQ(EnemyRecord(58).status[1], woken ? 0 : 9) << kind;
        LeaveBoard();
    }
}

TEST_F(BoardTurnChecks, TheCursorAsksTheRealSquareCheck) {
    auto scene = EnterScene();
    // Moves the villages off the tested squares, so that none of them can influence the answers.
    for (auto& village : GameWork::World().villages)
        village.cx = village.cy = 0;
    const std::vector<std::pair<std::pair<int, int>, int>> cases{{{66, 60}, 0}, {{65, 60}, -1}};
    for (const auto& [square, answer] : cases) {
        Game::BoardCursor = {square.first, square.second};
        // 7 is neither expected answer, so a check that wrote nothing would be noticed.
        Game::CursorSteps::JumpDestination = 7;
        Run(*scene, Game::CursorSteps::checkJumpMasu(0), "the jump check");
        EXPECT_EQ(Game::CursorSteps::JumpDestination, answer) << square.first;
    }
}

// The rock scene's effect load, held back while Hold lives (through the loaders' hold, which the
// game thread watches frame by frame), or failing as if the file were missing.
class HeldEffect {
public:
    // The lambda copies both shared pointers, so a read on the loader's thread does not depend on
    // this object. The copies rely on missing and paths being declared before m_scope, since
    // members are initialised in order of declaration.
    HeldEffect()
        : m_scope(GameWork::readEffectFile, [missing = missing, paths = paths,
                                             f = GameWork::readEffectFile.Get()](const std::string& path) {
              {
                  // The lock covers just the noting of the path, which also happens for reads that
                  // then fail. It is released before the file is read, so Paths does not wait for
                  // the disk.
                  std::lock_guard lock(paths->first);
                  paths->second.push_back(path);
              }
              if (missing->load()) return QX2D::ResourceBytes{};
              return f(path);
          }) {}
    std::vector<std::string> Paths() const {
        std::lock_guard lock(paths->first);
        return paths->second;
    }
    void Hold() { m_hold.emplace(std::initializer_list<int>{GameWork::kEffectSetLoadHold}); }
    void Release() { m_hold.reset(); }

    // Atomic because the test sets it on the game thread while the loader may read it on its own.
    std::shared_ptr<std::atomic<bool>> missing = std::make_shared<std::atomic<bool>>(false);

private:
    std::shared_ptr<std::pair<std::mutex, std::vector<std::string>>> paths =
        std::make_shared<std::pair<std::mutex, std::vector<std::string>>>();
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope m_scope;
    // Declared last and so destroyed first: a hold still in place is let go before the replaced
    // reader is taken away.
    std::optional<Battle::LoaderHold> m_hold;
};

TEST_F(BoardTurnChecks, ExpiredRocksCrumbleOneSceneEachAndLeaveTheOthersAlone) {
    auto scene = EnterScene(1);
    GameWork::GetPlayerParam(1).p.map = 0;
    GameWork::ROCK* rocks = GameWork::World().rocks;
    // The top bit of turn marks a Rugged Rock and the bits below hold the turns left: 0x8001 has
    // one turn, 0x800F fifteen. The attributes are nonzero so that clearing them can be seen.
    const auto place = [&rocks](int i, unsigned x, unsigned y, unsigned turn) {
        rocks[i].cx = x;
        rocks[i].cy = y;
        rocks[i].map = 0;
        rocks[i].turn = turn;
        rocks[i].attr = {1, 2, 3, 4};
    };
    place(0, 40, 41, 1);        // a Block Rock at its end
    place(1, 42, 41, 0x8001);   // a Rugged Rock at its end
    place(2, 44, 41, 5);        // still standing
    place(3, 46, 41, 0x8000);   // no lifetime: not counted
    for (int i = 4; i < 8; ++i) // the players' rocks are never counted
        place(i, 48, 41, 1);
    HeldEffect effect;
    ASSERT_NE(Kernel::g_Thread, nullptr) << "the loader would read on the game thread";
    // The hold must be in place before the check starts, or the effect could be loaded before the
    // waiting is observed.
    effect.Hold();
    // Serves as the number of sets to return to and as the index at which the effect's set is
    // appended.
    const std::size_t sets = scene->SpriteAnimeCount();
    std::vector<std::pair<int, int>> squares;
    std::vector<bool> darkBefore;
    Views views(squares, darkBefore);
    scene->StartCo(Game::Makers::checkRock());
    // The scene waits for its effect: no message while the loader holds it.
    for (int i = 0; i < 60; ++i)
        GameHarness::Frame();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(squares, (std::vector<std::pair<int, int>>{{40, 41}})) << "the view is on the first rock";
    effect.Release();
    // The effect takes the rock's place, in its crumbling sequence, and plays once before the message.
    const auto crumbling = [&] {
        // A rock's sprite sits at object 6 plus its index, so rock 0 is at 6 and rock 2 at 8. An
        // empty place gives a null pointer and the condition is simply false.
        auto effect = std::dynamic_pointer_cast<QXFramework::S2DObject>(scene->GetObject(6));
        return effect && effect->GetSpriteIndex(scene) == sets &&
               effect->GetSequence() == Game::CoCheckRock::kCrumbleSequence;
    };
    ASSERT_TRUE(TestSupport::FrameWatchdog(&log).RunUntil(crumbling, 300, "the first rock's crumbling"));
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(scene->SpriteAnimeCount(), sets + 1);
    ASSERT_TRUE(TestSupport::FrameWatchdog(&log).RunUntil([&] { return !log.messages.empty(); }, 300,
                                                          "the first rock's message"));
    EXPECT_EQ(scene->GetObject(6), nullptr) << "the crumbling has ended";
    ASSERT_TRUE(TestSupport::FrameWatchdog(&log).RunUntil([&] { return scene->GetCoroutines().Size() <= 1; },
                                                          1000, "the rock check's end"));
    // The same file is read again for the second rock, as the first one's set is erased with its
    // scene.
    EXPECT_EQ(effect.Paths(), (std::vector<std::string>{"/Field/Effect/EFFECT01_00.spranm",
                                                        "/Field/Effect/EFFECT01_00.spranm"}));
    const auto name = [](int item) {
        return std::string(GameWork::Goods::GetInstance().GetGoodsName(0, item));
    };
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, std::string>>{{2516, name(34)}, {2516, name(57)}}));
    EXPECT_EQ(squares, (std::vector<std::pair<int, int>>{{40, 41}, {42, 41}}));
    EXPECT_EQ(darkBefore, (std::vector<bool>{false, true})) << "each rock has its own fade-in and fade-out";
    EXPECT_EQ(scene->SpriteAnimeCount(), sets) << "the effect sets are erased";
    for (int i : {0, 1})
        EXPECT_EQ(
            std::vector<unsigned>({rocks[i].cx, rocks[i].cy, rocks[i].map, rocks[i].turn, rocks[i].attr[0]}),
            std::vector<unsigned>({0, 0, 0, 0, 0}))
            << i;
    EXPECT_EQ(rocks[2].turn, 4u);
    EXPECT_EQ(std::vector<unsigned>({rocks[3].cx, rocks[3].turn}), std::vector<unsigned>({46, 0x8000}));
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(rocks[i].turn, 1u) << i;
    EXPECT_EQ(Game::LoadedMapId, 0) << "the acting player's map at the end";

    // Lifetimes: a Rugged Rock of 15 turns and a Block Rock of 12 vanish in their 15th and 12th check.
    place(0, 40, 41, 0x800F);
    place(2, 44, 41, 12);
    log.messages.clear();
    std::vector<int> vanished;
    // One check more than the longest lifetime, so that a rock ending late or a second message
    // would show up. Each message adds its check's number, giving 12 for the Block Rock and 15 for
    // the Rugged one.
    for (int check = 1; check <= 16; ++check) {
        const std::size_t before = log.messages.size();
        Run(*scene, Game::Makers::checkRock(), "rock check " + std::to_string(check));
        for (std::size_t m = before; m < log.messages.size(); ++m)
            vanished.push_back(check);
    }
    EXPECT_EQ(vanished, (std::vector<int>{12, 15}));
}

TEST_F(BoardTurnChecks, ARockWhoseEffectCannotBeReadStillGoesWithoutTouchingOtherSets) {
    auto scene = EnterScene(0);
    GameWork::ROCK& rock = GameWork::World().rocks[2];
    rock.cx = 40;
    rock.cy = 41;
    rock.map = 0;
    rock.turn = 1;
    HeldEffect effect;
    *effect.missing = true;
    // A copy of the whole list, not just its size, so that a set erased and replaced by another
    // would be noticed too.
    const auto before = scene->GetSpriteAnimes();
    Run(*scene, Game::Makers::checkRock(), "the rock check without its effect");
    // Without the effect the crumbling is skipped, but the message is still shown and the record
    // cleared.
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(rock.turn, 0u);
    EXPECT_EQ(rock.cx, 0u);
    EXPECT_EQ(scene->GetSpriteAnimes(), before) << "no other set is erased";
    EXPECT_EQ(scene->GetObject(8), nullptr) << "no sprite is made from the missing effect";
}

} // namespace BoardTurnChecksTestLocal
