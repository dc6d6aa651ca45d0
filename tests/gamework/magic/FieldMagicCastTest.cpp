// A field spell cast from the Use menu in the running board game: the computer caster (player 0)
// points at player 1 with the board cursor or confirms the list of everyone the spell reaches, the
// target checks run, the spell's method is reached with its arguments, the spell is used up and the
// outcome goes back to the Use menu. Nobody to reach keeps the spell; a mirror stops it but it is
// still cast. A person at the keyboard casts every field spell, pressing through each kind's board
// cursor, target list and question, and keeps the spell by cancelling at any of them.
#include "gamework/FieldItemFixture.h"
#include "gamework/magic/CastAtKeyboard.h"

#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/CpuKeys.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/magic/StatusSpellMakers.h"
#include "gamework/rules/Goods.h"
#include "gamework/magic/SpellCalls.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FieldMagicCastTestLocal {

using CastSupport::Presses;
using CastSupport::Person;

using GameWork::MagicSpells::Call;

// A square kind the board cursor stops on.
constexpr std::uint16_t kSquareKind = 10;

// The square where the person's caster and its targets stand, inside a continent the story has
// opened (so a moved piece may land there).
constexpr int kColumn = 50, kRow = 55;

// What stands on the caster's square besides player 1.
enum class Extra { kNone, kMonster, kVillage, kMirror };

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

    // Player 0, the person at the keyboard, casts `magic` on its square, where player 1 (a computer,
    // asleep so every roll lands, holding an item) stands too.
    void CastAsPerson(int magic, Presses plan, Extra extra = Extra::kNone) {
        UseRecord(TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Story(1));
        GameWork::World().currentPlayer = 0;
        GameWork::PlayerParam& caster = GameWork::GetPlayerParam(0);
        GameWork::PlayerParam& other = GameWork::GetPlayerParam(1);
        caster.magic = {};
        caster.magic[0] = unsigned(magic);
        caster.n_magic = 1;
        other.p.status[1] = 1;
        other.item = {};
        other.item[0] = 1;
        other.n_item = 1;
        for (GameWork::PlayerParam* p : {&caster, &other}) {
            p->p.cx = kColumn;
            p->p.cy = kRow;
            p->p.map = 0;
        }
        switch (extra) {
        case Extra::kNone: break;
        case Extra::kMonster: {
            GameWork::Param& monster = GameWork::World().enemies[0].m_param.p;
            monster.cx = kColumn;
            monster.cy = kRow;
            monster.map = 0;
            monster.hp = std::max(monster.hp, 10);
            break;
        }
        case Extra::kVillage:
            GameWork::World().villages[0].cx = kColumn;
            GameWork::World().villages[0].cy = kRow;
            GameWork::World().villages[0].owner = 1;
            break;
        case Extra::kMirror:
            other.item[1] = 20;
            other.n_item = 2;
            break;
        }
        GameWork::MagicSpells::Calls.clear();
        person = Person{};
        person.keys.listKeys = std::move(plan.list);
        person.plan = std::move(plan);
        GameHarness::beforeFrame = [this] { person.Frame(); };
        Run(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic), [this](TestSupport::BoardScene& s) {
            person.keys.scene = std::static_pointer_cast<TestSupport::BoardScene>(s.shared_from_this());
            Game::LoadedBoardCells(s.GetMain()).Set(kColumn, kRow, kSquareKind);
            Game::SelectActingPad();
            Game::UpdateCpuInputFlag(0);
        });
        GameHarness::beforeFrame = nullptr;
    }

    unsigned grudgeBefore = 0;
    Person person;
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

// The single-status spells play their own scenes (StatusSpellsTest); here they only record how
// they were reached.
class RecordedStatusSpells {
public:
    RecordedStatusSpells() {
        using namespace GameWork::MagicSpells;
        const std::pair<const char*, Maker2*> spells[] = {
            {"Koburattyo", &Koburattyo}, {"Fugutirin", &Fugutirin}, {"Nemunemu", &Nemunemu},
            {"Burutti", &Burutti},       {"Uriri", &Uriri},         {"Tatarie", &Tatarie},
            {"Tukaunan", &Tukaunan},     {"Dorie", &Dorie},         {"Berobero", &Berobero},
        };
        for (const auto& spell : spells) {
            const char* name = spell.first;
            m_scopes.push_back(std::make_unique<Maker2::Scope>(*spell.second, [name](int a, int b) -> CoPtr {
                Calls.push_back({name, {a, b}});
                return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
            }));
        }
    }

private:
    std::vector<std::unique_ptr<GameWork::MagicSpells::Maker2::Scope>> m_scopes;
};

// The spells on goods and their swaps play their own scenes and rules; here they only record.
class RecordedGoodsSpells {
public:
    RecordedGoodsSpells()
        : m_purse(GameWork::MagicSpells::Messeyo, [](int a, int b) { return Record("Messeyo", {a, b}); }),
          m_vacuum(GameWork::MagicSpells::bakyumoon, [](int a, int b) { return Record("bakyumoon", {a, b}); }),
          m_shuffle(GameWork::MagicSpells::barabara, [](int a, int b) { return Record("barabara", {a, b}); }),
          m_samaritan(GameWork::MagicSpells::helpyu, [](int a, int b) { return Record("helpyu", {a, b}); }),
          m_swap(GameWork::MagicSpells::swap, [](int what) { GameWork::MagicSpells::Calls.push_back({"Swap", {what}}); }) {}

private:
    static GameWork::MagicSpells::CoPtr Record(const char* name, std::vector<int> args) {
        GameWork::MagicSpells::Calls.push_back({name, std::move(args)});
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    }
    GameWork::MagicSpells::Maker2::Scope m_purse;
    GameWork::MagicSpells::Maker2::Scope m_vacuum;
    GameWork::MagicSpells::Maker2::Scope m_shuffle;
    GameWork::MagicSpells::Maker2::Scope m_samaritan;
    decltype(GameWork::MagicSpells::swap)::Scope m_swap;
};

// The Spite 'Em spells and Beast Tamer play their own scenes too.
class RecordedSpiteSpells {
public:
    RecordedSpiteSpells()
        : m_tamer(GameWork::MagicSpells::papemon, Two("papemon")),
          m_missile(GameWork::MagicSpells::uramisairu, Two("uramisairu")),
          m_ghost(GameWork::MagicSpells::uramizuko, Two("uramizuko")),
          m_mirage(GameWork::MagicSpells::urayami, Two("urayami")) {}

private:
    static GameWork::MagicSpells::Maker2::Function Two(const char* name) {
        return [name](int a, int b) -> GameWork::MagicSpells::CoPtr {
            GameWork::MagicSpells::Calls.push_back({name, {a, b}});
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        };
    }
    GameWork::MagicSpells::Maker2::Scope m_tamer;
    GameWork::MagicSpells::Maker2::Scope m_missile;
    GameWork::MagicSpells::Maker2::Scope m_ghost;
    GameWork::MagicSpells::Maker2::Scope m_mirage;
};

// The stat-lowering spells, Countdown and Puppeteer play their own scenes (StatTimerSpellsTest.cpp);
// here they only record how they were reached.
class RecordedStatTimerSpells {
public:
    RecordedStatTimerSpells()
        : m_down(GameWork::MagicSpells::Down, [](int a, int b, int c) { return Record("Down", {a, b, c}); }),
          m_countdown(GameWork::MagicSpells::countdown, [](int a, int b) { return Record("countdown", {a, b}); }),
          m_puppet(GameWork::MagicSpells::puppet, [](int a, int b) { return Record("puppet", {a, b}); }) {}

private:
    static GameWork::MagicSpells::CoPtr Record(const char* name, std::vector<int> args) {
        GameWork::MagicSpells::Calls.push_back({name, std::move(args)});
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    }
    GameWork::MagicSpells::Maker3::Scope m_down;
    GameWork::MagicSpells::Maker2::Scope m_countdown;
    GameWork::MagicSpells::Maker2::Scope m_puppet;
};

// The spells that move pieces play their own scenes (MoveSpellsTest); here they only record how
// they were reached.
class RecordedMoveSpells {
public:
    RecordedMoveSpells()
        : m_squall(GameWork::MagicSpells::boofoo, [](int a, int b) { return Record("boofoo", {a, b}); }),
          m_transfer(GameWork::MagicSpells::syoba, [](int a, int b) { return Record("syoba", {a, b}); }),
          m_cmere(GameWork::MagicSpells::Heicomeon, [](int a) { return Record("Heicomeon", {a}); }),
          m_lift(GameWork::MagicSpells::saikoki, [](int a, int b) { return Record("saikoki", {a, b}); }),
          m_assault(GameWork::MagicSpells::deron, [](int a, int b) { return Record("deron", {a, b}); }),
          m_local(GameWork::MagicSpells::Muraderon,
                  [](int a, int b, int c, int d) { return Record("Muraderon", {a, b, c, d}); }),
          m_army(GameWork::MagicSpells::Minaderon, [] { return Record("Minaderon", {}); }) {}

private:
    static GameWork::MagicSpells::CoPtr Record(const char* name, std::vector<int> args) {
        GameWork::MagicSpells::Calls.push_back({name, std::move(args)});
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    }
    GameWork::MagicSpells::Maker2::Scope m_squall;
    GameWork::MagicSpells::Maker2::Scope m_transfer;
    GameWork::MagicSpells::Maker1::Scope m_cmere;
    GameWork::MagicSpells::Maker2::Scope m_lift;
    GameWork::MagicSpells::Maker2::Scope m_assault;
    GameWork::MagicSpells::Maker4::Scope m_local;
    GameWork::MagicSpells::Maker0::Scope m_army;
};

// Mystery plays its own outcomes (MysterySpellTest); here it only records how it was reached.
class RecordedMystery {
public:
    RecordedMystery()
        : m_mystery(GameWork::MagicSpells::bibi, [] {
              GameWork::MagicSpells::Calls.push_back({"bibi", {}});
              return GameWork::MagicSpells::CoPtr(Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>());
          }) {}

private:
    GameWork::MagicSpells::Maker0::Scope m_mystery;
};

TEST_F(FieldMagicCast, AConfirmedCastReachesItsMethodWithTheTablesArgumentsAndIsUsedUp) {
    RecordedMystery mystery;
    RecordedDamageSpells recorded;
    RecordedStatusSpells recordedStatus;
    RecordedGoodsSpells recordedGoods;
    RecordedSpiteSpells spite;
    RecordedStatTimerSpells recordedStatTimer;
    RecordedMoveSpells recordedMoves;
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

// Sleepy Time and Sozzle blocked by the target (their methods set the block) give status 32, which
// setting the status ignores: the target's slot stays as the roll left it.
TEST_F(FieldMagicCast, ABlockedSleepOrSozzleLeavesTheTargetsStatusAlone) {
    struct Row {
        int magic;
        std::size_t slot;
        GameWork::MagicSpells::Maker2* method;
        int GameWork::Magic::*block;
    };
    const Row rows[] = {
        {9, 1, &GameWork::MagicSpells::Nemunemu, &GameWork::Magic::sleepBlocked},
        {22, 28, &GameWork::MagicSpells::Berobero, &GameWork::Magic::drunkBlocked},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.magic);
        for (const bool blocked : {false, true}) {
            GameWork::MagicSpells::Maker2::Scope method(*row.method, [&row, blocked](int, int) {
                GameWork::Magic::GetInstance().*row.block = blocked ? 1 : 0;
                return GameWork::MagicSpells::CoPtr(Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>());
            });
            Cast(row.magic);
            if (HasFatalFailure()) return;
            EXPECT_FALSE(Holds(row.magic)) << "the spell is used up";
            EXPECT_EQ(GameWork::GetPlayerParam(1).p.status[row.slot] != 0, !blocked) << "blocked " << blocked;
            GameWork::Magic::GetInstance().*row.block = 0;
        }
    }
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

TEST_F(FieldMagicCast, APersonCastsEveryFieldSpellFromUse) {
    using FieldItemSupport::kDecide;
    RecordedMystery mystery;
    RecordedDamageSpells recorded;
    RecordedStatusSpells recordedStatus;
    RecordedGoodsSpells recordedGoods;
    RecordedSpiteSpells spite;
    RecordedStatTimerSpells recordedStatTimer;
    RecordedMoveSpells recordedMoves;
    // The grudge link of Status Storm is reached through its own maker.
    decltype(GameWork::MagicSteps::uramigorosi)::Scope storm(GameWork::MagicSteps::uramigorosi, [](int a, int b, int c) {
        GameWork::MagicSpells::Calls.push_back({"Uramigorosi", {a, b, c}});
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    });
    // The presses of each way a spell picks its targets.
    const Presses onePick{{kDecide}, {kDecide}, {}};        // the target cursor, then a row of the list
    const Presses everyoneThere{{kDecide}, {}, {kDecide}};  // the target cursor, then yes to all on the square
    const Presses everyone{{}, {}, {kDecide}};              // yes to everyone the spell reaches
    const Presses square{{kDecide}, {}, {kDecide}};         // the square cursor, then yes to the square
    const Presses moved{{kDecide, kDecide}, {kDecide}, {kDecide}}; // a pick, then the destination and yes
    const Presses none{};
    struct Row {
        int magic;
        const Presses& plan;
        std::vector<Call> calls;
        int result = 1;  // what the cast reports
        int status = -1; // the status slot a status spell sets on player 1
        Extra extra = Extra::kNone;
        int outcome = 0; // what the Use menu is told, when not the result
    };
    const std::vector<Row> rows = {
        // Magma: one pick.
        {3, onePick, {{"Magumagu", {0, 1, 3}}}},
        {4, onePick, {{"Magumagu", {0, 1, 4}}}},
        {37, onePick, {{"Magumagu", {0, 1, 37}}}},
        // Ice and Volt: everyone on the square.
        {5, everyoneThere, {{"Coticoti", {0, 5}}}},
        {38, everyoneThere, {{"Coticoti", {0, 38}}}},
        {39, everyoneThere, {{"Coticoti", {0, 39}}}},
        {1, everyoneThere, {{"Gorogoro", {0, 1}}}},
        {2, everyoneThere, {{"Gorogoro", {0, 2}}}},
        {36, everyoneThere, {{"Gorogoro", {0, 36}}}},
        // Quake, the bombs, Mix-up, Soul Shuffle and C'mere: everyone, no cursor.
        {40, everyone, {{"Guragura", {0, 40}}}},
        {41, everyone, {{"Guragura", {0, 41}}}},
        {42, everyone, {{"Guragura", {0, 42}}}},
        {6, everyone, {{"Bommer", {0, 6}}}},
        {43, everyone, {{"Bommer", {0, 43}}}},
        {33, everyone, {{"barabara", {0, 33}}, {"Swap", {0}}}},
        {45, everyone, {{"barabara", {0, 45}}, {"Swap", {0}}}},
        // The summoned player now shares the caster's square: the Use menu is told of a battle.
        {23, everyone, {{"Heicomeon", {0}}}, 1, -1, Extra::kNone, 3},
        // The status spells: one pick, then the status.
        {7, onePick, {{"Uriri", {0, 1}}}, 1, 3},
        {8, onePick, {{"Fugutirin", {0, 1}}}, 1, 24},
        {9, onePick, {{"Nemunemu", {0, 1}}}, 1, 1},
        {10, onePick, {{"Koburattyo", {0, 1}}}, 1, 8},
        {11, onePick, {{"Dorie", {0, 1}}}, 1, 5},
        {14, onePick, {{"Tukaunan", {0, 1}}}, 1, 7},
        {15, onePick, {{"Burutti", {0, 1}}}, 1, 2},
        {16, onePick, {{"Down", {0, 1, 11}}}, 1, 11},
        {17, onePick, {{"Down", {0, 1, 12}}}, 1, 12},
        {18, onePick, {{"Down", {0, 1, 13}}}, 1, 13},
        {19, onePick, {{"Down", {0, 1, 22}}}, 1, 22},
        {20, onePick, {{"Down", {0, 1, 19}}}, 1, 19},
        {21, onePick, {{"Tatarie", {0, 1}}}, 1, 6},
        {22, onePick, {{"Berobero", {0, 1}}}, 1, 28},
        {28, onePick, {{"puppet", {0, 1}}}, 1, 29},
        {34, onePick, {{"countdown", {0, 1}}}, 1, 30},
        // The other spells of one pick.
        {12, onePick, {{"boofoo", {0, 1}}}},
        {13, onePick, {{"syoba", {0, 1}}}, 3},
        {13, onePick, {}, 1, -1, Extra::kMirror},
        {30, onePick, {{"helpyu", {0, 1}}}},
        {31, onePick, {{"bakyumoon", {0, 1}}}},
        {32, onePick, {{"Messeyo", {0, 1}}}},
        {44, onePick, {{"uramisairu", {0, 1}}}},
        {47, onePick, {{"uramizuko", {0, 1}}}},
        {46, onePick, {{"Uramigorosi", {0, 1, 0}}}},
        {48, onePick, {{"urayami", {0, 1}}}},
        // Moved to the caster's square: a battle too.
        {24, moved, {{"saikoki", {0, 1}}}, 1, -1, Extra::kNone, 3},
        // The square cursor: a player to assault, a village, a monster to tame.
        {25, square, {{"deron", {0, 1}}}},
        {26, square, {{"Muraderon", {0, kColumn, kRow, 0}}}, 1, -1, Extra::kVillage},
        {29, square, {{"papemon", {0, 4}}}, 1, -1, Extra::kMonster},
        // No choice at all.
        {27, none, {{"Minaderon", {}}}},
        {35, none, {{"bibi", {}}}},
    };
    std::vector<int> cast;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.magic);
        CastAsPerson(row.magic, row.plan, row.extra);
        if (HasFatalFailure()) return;
        cast.push_back(row.magic);
        EXPECT_EQ(GameWork::MagicSpells::Calls, row.calls);
        EXPECT_TRUE(person.PressedAll())
            << "every planned press was made";
        EXPECT_FALSE(Holds(row.magic)) << "the spell is used up";
        EXPECT_EQ(GameWork::UseSteps::MagicEffectResult, row.result);
        EXPECT_EQ(Outcome(), row.outcome != 0 ? row.outcome : row.result);
        if (row.status >= 0) {
            EXPECT_NE(GameWork::GetPlayerParam(1).p.status[std::size_t(row.status)], 0);
        }
    }
    std::sort(cast.begin(), cast.end());
    cast.erase(std::unique(cast.begin(), cast.end()), cast.end());
    EXPECT_EQ(cast.size(), 48u) << "every field spell";
}

TEST_F(FieldMagicCast, APersonWhoCancelsAtACursorAListOrAQuestionKeepsTheSpell) {
    using FieldItemSupport::kCancel;
    using FieldItemSupport::kDecide;
    struct Row {
        int magic;
        const char* stop;
        Presses plan;
        int question; // the question the person says no to, 0 none
    };
    const std::vector<Row> rows = {
        {3, "the target cursor", {{kCancel}, {}, {}}, 0},
        {10, "the target list", {{kDecide, kCancel}, {kCancel}, {}}, 0},
        {24, "the target list of a rock or a player", {{kDecide, kCancel}, {kCancel}, {}}, 0},
        {38, "the question inside the target cursor", {{kDecide, kCancel}, {}, {kCancel}}, 2332},
        {25, "the square cursor", {{kCancel}, {}, {}}, 0},
        {29, "the question of the square cursor", {{kDecide, kCancel}, {}, {kCancel}}, 2404},
        {40, "the question of everyone", {{}, {}, {kCancel}}, 2332},
        {33, "the question of everyone", {{}, {}, {kCancel}}, 2332},
        {23, "the question of the summons", {{}, {}, {kCancel}}, 2455},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.magic) + " stopped at " + row.stop);
        TestSupport::MessageRecorder log;
        CastAsPerson(row.magic, row.plan, row.magic == 29 ? Extra::kMonster : Extra::kNone);
        if (HasFatalFailure()) break;
        if (row.question != 0) {
            std::vector<int> texts;
            for (const auto& m : log.messages)
                texts.push_back(m.textId);
            EXPECT_NE(std::find(texts.begin(), texts.end(), row.question), texts.end());
        }
        EXPECT_TRUE(person.PressedAll())
            << "every planned press was made";
        EXPECT_TRUE(GameWork::MagicSpells::Calls.empty());
        EXPECT_TRUE(Holds(row.magic));
        EXPECT_EQ(Outcome(), 0);
    }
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
