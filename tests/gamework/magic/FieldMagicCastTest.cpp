// A field spell cast from the Use menu in the running board game: the computer caster (player 0)
// points at player 1 with the board cursor or confirms the list of everyone the spell reaches, the
// target checks run, the spell's method is reached with its arguments, the spell is used up and the
// outcome goes back to the Use menu. Nobody to reach keeps the spell; a mirror stops it but it is
// still cast.
#include "gamework/FieldItemFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/CpuKeys.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "gamework/standins/MagicSpellStandIns.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace FieldMagicCastTestLocal {

using GameWork::MagicSpells::Call;

// A square kind the board cursor stops on.
constexpr std::uint16_t kSquareKind = 10;

class FieldMagicCast : public FieldItemTest {
protected:
    // A computer caster (player 0) holding magic beside player 1, asleep (so every roll lands)
    // and holding items, on another square of the main board.
    void Cast(int magic, const TestSupport::BoardRecord& players = TestSupport::BoardRecord().Computer().Human(4),
              const std::function<void()>& setUp = {}) {
        UseRecord(players);
        GameWork::World().currentPlayer = 0;
        GameWork::PlayerParam& caster = GameWork::GetPlayerParam(0);
        caster.p.cx = 10;
        caster.p.cy = 10;
        caster.magic = {};
        caster.magic[0] = unsigned(magic);
        caster.n_magic = 1;
        if (GameWork::GetPlayerCount() > 1) {
            GameWork::PlayerParam& other = GameWork::GetPlayerParam(1);
            other.p.cx = 20;
            other.p.cy = 12;
            other.p.status[1] = 1;
            other.item = {};
            other.item[0] = 1;
            other.n_item = 1;
            grudgeBefore = other.grudge;
        }
        if (setUp) setUp();
        GameWork::MagicSpells::Calls.clear();
        Game::CpuChosenTarget = 1;
        Run(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic), [](TestSupport::BoardScene& s) {
            if (GameWork::GetPlayerCount() > 1)
                Game::LoadedBoardCells(s.GetMain()).Set(20, 12, kSquareKind);
            Game::UpdateCpuInputFlag(0);
        });
    }
    static bool Holds(int magic) { return GameWork::Goods::GetInstance().FindGoods(0, 256, magic, 0) != 0; }
    static int Outcome() { return GameWork::Goods::GetInstance().GetMagicUseState(); }

    unsigned grudgeBefore = 0;
};

// The damage spells play their own scenes; here they only record how they were reached.
class RecordedDamageSpells {
public:
    RecordedDamageSpells()
        : m_magma(GameWork::MagicSpells::Magumagu,
                  [](int a, int b, int c) { return Record("Magumagu", {a, b, c}); }),
          m_ice(GameWork::MagicSpells::Coticoti, [](int a, int b) { return Record("Coticoti", {a, b}); }),
          m_quake(GameWork::MagicSpells::Guragura, [](int a, int b) { return Record("Guragura", {a, b}); }),
          m_volt(GameWork::MagicSpells::Gorogoro, [](int a, int b) { return Record("Gorogoro", {a, b}); }),
          m_bombs(GameWork::MagicSpells::Bommer, [](int a, int b) { return Record("Bommer", {a, b}); }) {}

private:
    static GameWork::MagicSpells::CoPtr Record(const char* name, std::vector<int> args) {
        GameWork::MagicSpells::Calls.push_back({name, std::move(args)});
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    }
    GameWork::MagicSpells::Maker3::Scope m_magma;
    GameWork::MagicSpells::Maker2::Scope m_ice;
    GameWork::MagicSpells::Maker2::Scope m_quake;
    GameWork::MagicSpells::Maker2::Scope m_volt;
    GameWork::MagicSpells::Maker2::Scope m_bombs;
};

TEST_F(FieldMagicCast, AConfirmedCastReachesItsMethodWithTheTablesArgumentsAndIsUsedUp) {
    RecordedDamageSpells recorded;
    struct Row {
        int magic;
        std::vector<Call> calls;
        int outcome;
    };
    const std::vector<Row> rows = {
        {3, {{"Magumagu", {0, 1, 3}}}, 1},
        {38, {{"Coticoti", {0, 38}}}, 1},
        {1, {{"Gorogoro", {0, 1}}}, 1},
        {40, {{"Guragura", {0, 40}}}, 1},
        {6, {{"Bommer", {0, 6}}}, 1},
        {10, {{"Koburattyo", {0, 1}}}, 1},
        {16, {{"Down", {0, 1, 11}}}, 1},
        {12, {{"boofoo", {0, 1}}}, 1},
        {13, {{"syoba", {0, 1}}}, 3},
        {31, {{"bakyumoon", {0, 1}}}, 1},
        {32, {{"Messeyo", {0, 1}}}, 1},
        {30, {{"helpyu", {0, 1}}}, 1},
        {44, {{"uramisairu", {0, 1}}}, 1},
        {48, {{"urayami", {0, 1}}}, 1},
        {35, {{"bibi", {}}}, 1},
        {23, {{"Heicomeon", {0}}}, 1},
        {33, {{"barabara", {0, 33}}, {"Swap", {0}}}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.magic);
        Cast(row.magic);
        if (HasFatalFailure()) return;
        EXPECT_EQ(GameWork::MagicSpells::Calls, row.calls);
        EXPECT_FALSE(Holds(row.magic)) << "the spell is used up";
        EXPECT_EQ(Outcome(), row.outcome);
    }
}

TEST_F(FieldMagicCast, AStatusSpellGivesItsStatusAndPurseCutterTakesTheTargetsItem) {
    Cast(10);
    EXPECT_NE(GameWork::GetPlayerParam(1).p.status[8], 0) << "poisoned";
    EXPECT_GT(GameWork::GetPlayerParam(1).grudge, grudgeBefore);
    EXPECT_EQ(GameWork::GetPlayerParam(1).p.status[1], 0) << "the roll woke the target";

    Cast(32);
    EXPECT_EQ(GameWork::GetPlayerParam(1).n_item, 0u);
}

TEST_F(FieldMagicCast, WithNobodyToReachTheSpellIsKeptAndSaysSo) {
    for (const auto& [magic, text] : std::vector<std::pair<int, int>>{{40, 2486}, {6, 2486}, {33, 2486}, {23, 2453}}) {
        SCOPED_TRACE(magic);
        TestSupport::MessageRecorder log;
        Cast(magic, TestSupport::BoardRecord().Computer());
        if (HasFatalFailure()) return;
        EXPECT_TRUE(GameWork::MagicSpells::Calls.empty());
        EXPECT_TRUE(Holds(magic));
        EXPECT_EQ(Outcome(), 0);
        ASSERT_FALSE(log.messages.empty());
        EXPECT_EQ(log.messages.front().textId, text);
    }
}

TEST_F(FieldMagicCast, AMirroredSpellIsUsedUpAndKeepsTheGrudge) {
    TestSupport::MessageRecorder log;
    // The target also holds a Magic Mirror, which the reflection uses up.
    Cast(10, TestSupport::BoardRecord().Computer().Human(4), [] {
        GameWork::PlayerParam& other = GameWork::GetPlayerParam(1);
        other.item[1] = 20;
        other.n_item = 2;
    });
    EXPECT_TRUE(GameWork::MagicSpells::Calls.empty()) << "the spell never reached its method";
    EXPECT_FALSE(Holds(10));
    EXPECT_EQ(Outcome(), 1);
    EXPECT_EQ(GameWork::GetPlayerParam(1).p.status[8], 0);
    EXPECT_GT(GameWork::GetPlayerParam(1).grudge, grudgeBefore);
    EXPECT_EQ(GameWork::Goods::GetInstance().FindGoods(1, 0, 20, 0), 0) << "the Magic Mirror is used up";
    std::vector<int> texts;
    for (const auto& m : log.messages)
        texts.push_back(m.textId);
    EXPECT_NE(std::find(texts.begin(), texts.end(), 2473), texts.end());
}

TEST_F(FieldMagicCast, APersonWhoCancelsKeepsTheSpell) {
    // The person at the keyboard presses cancel at every cursor, list and question.
    int frame = 0;
    GameHarness::beforeFrame = [&frame] {
        Gamepad::Words& w = GamepadInstance().Slot(FieldItemSupport::kKeyboard);
        w = Gamepad::Words{};
        if (++frame % 2 == 0) w.hold = w.trigger = w.repeat = FieldItemSupport::kCancel;
    };
    for (int magic : {3, 10, 24, 25, 29, 40, 23}) {
        SCOPED_TRACE(magic);
        TestSupport::MessageRecorder log;
        Cast(magic, TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard).Computer());
        if (HasFatalFailure()) break;
        // The list spells ask their question, which the cancel answers with no.
        const int question = magic == 40 ? 2332 : magic == 23 ? 2455 : 0;
        if (question != 0) {
            ASSERT_FALSE(log.messages.empty());
            EXPECT_EQ(log.messages.back().textId, question);
        }
        EXPECT_TRUE(GameWork::MagicSpells::Calls.empty());
        EXPECT_TRUE(Holds(magic));
        EXPECT_EQ(Outcome(), 0);
    }
    GameHarness::beforeFrame = nullptr;
}

// Starts the target list on the scene's stack and ends once it has ended.
class ListStep : public QXFramework::Behaviour::Co {
public:
    explicit ListStep(int mode) : m_mode(mode) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            GameWork::Magic::GetInstance().sel_attack(m_mode, self);
            return true;
        }
        m_resume = kFinished;
        return false;
    }

private:
    int m_mode;
};

TEST_F(FieldMagicCast, TheTargetListDrawsOneNumberPerFighterRowOfADamageSpellAndTheComputerPicksItsTargetsLastRow) {
    UseRecord(TestSupport::BoardRecord().Computer().Human(4));
    GameWork::World().currentPlayer = 0;
    // A rock, player 1 and player 1 again.
    Game::TargetList = {{63, 1, 1, -1, -1}, 3};
    Game::CpuChosenTarget = 1;
    for (const auto& [magic, draws] : std::vector<std::pair<int, int>>{{3, 2}, {38, 2}, {40, 2}, {1, 2}, {6, 2}, {10, 0}, {44, 0}}) {
        SCOPED_TRACE(magic);
        GameWork::Magic::GetInstance().castMagic = magic;
        GameWork::Magic::GetInstance().selectResult = -7;
        int counter = 0;
        Run(Game::GameBehaviour::MakeCo<ListStep>(0), [&counter](TestSupport::BoardScene&) {
            Game::UpdateCpuInputFlag(0);
            counter = TestSupport::Random().counter;
        });
        if (HasFatalFailure()) return;
        EXPECT_EQ(TestSupport::Random().counter - counter, draws);
        EXPECT_EQ(GameWork::Magic::GetInstance().selectResult, 2) << "the last row of the computer's target";
    }
}

} // namespace FieldMagicCastTestLocal
